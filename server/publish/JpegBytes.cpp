#include "publish/JpegBytes.h"

namespace publish {

namespace {

constexpr unsigned char marker = 0xFF;
constexpr unsigned char startOfImage = 0xD8;
constexpr unsigned char endOfImage = 0xD9;
constexpr unsigned char startOfScan = 0xDA;

unsigned char at(const QByteArray& bytes, qsizetype i) {
    return static_cast<unsigned char>(bytes[i]);
}

bool hasMarker(const QByteArray& bytes, qsizetype i, unsigned char code) {
    return i + 1 < bytes.size() && at(bytes, i) == marker && at(bytes, i + 1) == code;
}

} // namespace

qsizetype JpegBytes::scanStart(const QByteArray& bytes) {
    qsizetype i = 2;
    while (i + 3 < bytes.size() && at(bytes, i) == marker) {
        if (at(bytes, i + 1) == startOfScan)
            return i;
        const qsizetype length = at(bytes, i + 2) << 8 | at(bytes, i + 3);
        if (length < 2)
            return -1;
        i += 2 + length;
    }
    return -1;
}

bool JpegBytes::isJpeg(const QByteArray& bytes) {
    if (!hasMarker(bytes, 0, startOfImage) || !hasMarker(bytes, bytes.size() - 2, endOfImage))
        return false;
    const qsizetype scan = scanStart(bytes);
    return scan > 0 && scan + 4 <= bytes.size() - 2;
}

} // namespace publish
