#pragma once

#include <QByteArray>

namespace publish {

// A structural check of JPEG bytes, without decoding them: the start-of-image marker, well-formed
// marker segments up to the start of the scan, and the end-of-image marker as the last two bytes, so
// that a body cut short in transit is refused too.
class JpegBytes {
public:
    static bool isJpeg(const QByteArray& bytes);

private:
    // The offset of the start-of-scan segment, or -1 when the segments before it are malformed.
    static qsizetype scanStart(const QByteArray& bytes);
};

} // namespace publish
