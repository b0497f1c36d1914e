/*
 * Checks that decoding within a bound shrinks a picture to fit, keeping its shape, or refuses it
 * with a text saying why. The helpers build the inputs in memory: whole PNGs, PNGs declaring a
 * false size and a JPEG cut short. Each becomes a row of one parameterized test, where an empty
 * expected size selects the refusal branch.
 */
#include "runtime/codecs/ImageCodec.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

QByteArray png(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(0xFF35C2B1);
    return *rt::ImageCodec::encodePng(picture);
}

// Overwrites four bytes that must already exist, highest first as PNG stores numbers: 30000 is
// 0x7530 and becomes 00 00 75 30.
void putBigEndian(QByteArray& bytes, int at, quint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (24 - 8 * i));
}

// A real 8 x 8 PNG whose header, with its checksum, declares width x height.
QByteArray declaring(quint32 width, quint32 height) {
    QByteArray bytes = png(8, 8);
    putBigEndian(bytes, 16, width);
    putBigEndian(bytes, 20, height);
    // The IHDR checksum covers the chunk type and its 13 bytes of data.
    putBigEndian(bytes, 29, quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData() + 12), 17)));
    return bytes;
}

// A photo-like JPEG (noise does not compress away) cut at two thirds.
QByteArray truncatedJpeg() {
    QImage picture(256, 256, QImage::Format_RGB32);
    // The fixed seed gives the same noise, and so the same cut, on each run.
    QRandomGenerator noise(7);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            picture.setPixel(x, y, 0xFF000000 | noise.bounded(0x1000000));
    const QByteArray whole = *rt::ImageCodec::encodeJpeg(picture, 90);
    return whole.left(whole.size() * 2 / 3);
}

struct Decoded {
    const char* name;
    QByteArray bytes;
    QSize bound;
    QSize size;         // empty: refused
    const char* reason; // part of the refusal
};

class BoundedDecodeTest : public ::testing::TestWithParam<Decoded> {};

TEST_P(BoundedDecodeTest, ScalesDownWithinTheBoundOrRefusesWithAReason) {
    const Decoded& c = GetParam();
    const auto result = rt::ImageCodec::decodeWithin(c.bytes, c.bound);
    if (c.size.isEmpty()) {
        ASSERT_TRUE(std::holds_alternative<QString>(result));
        EXPECT_TRUE(std::get<QString>(result).contains(QLatin1String(c.reason))) << std::get<QString>(result).toStdString();
        return;
    }
    // The refusal text is fetched only when this assertion fails, which is when the variant holds
    // a QString.
    ASSERT_TRUE(std::holds_alternative<QImage>(result)) << std::get<QString>(result).toStdString();
    EXPECT_EQ(std::get<QImage>(result).size(), c.size);
}

// The tighter side sets the scale: 480 / 2000 = 0.24 gives 480 x 240, and 706 / 1412 = 0.5 gives
// 150 x 706. Cutting 20 bytes in leaves the width but no height. Chopping 12 bytes removes just
// the closing IEND chunk, so missing that alone is refused. The empty reason of the last row
// matches any text.
INSTANTIATE_TEST_SUITE_P(
    Files, BoundedDecodeTest,
    ::testing::Values(
        Decoded{"LargerThanTheDocument", png(2000, 1000), {480, 706}, {480, 240}, ""},
        Decoded{"TallerThanTheDocument", png(300, 1412), {480, 706}, {150, 706}, ""},
        Decoded{"WithinTheDocument", png(100, 50), {480, 706}, {100, 50}, ""},
        Decoded{"NoBound", png(100, 50), {}, {100, 50}, ""},
        Decoded{"HugeDeclaredSize", declaring(30000, 30000), {480, 706}, {}, "30000 x 30000"},
        Decoded{"TooManyPixels", declaring(16000, 16000), {480, 706}, {}, "16000 x 16000"},
        Decoded{"TruncatedJpeg", truncatedJpeg(), {480, 706}, {}, "cut short"},
        Decoded{"HeaderCutShort", png(64, 64).left(20), {480, 706}, {}, "header"},
        Decoded{"TruncatedPng", png(64, 64).chopped(12), {480, 706}, {}, "cut short"},
        Decoded{"NoPicture", QByteArray("GIF87a but not really"), {480, 706}, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
