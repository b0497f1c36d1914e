#include "runtime/render/PixelBytes.h"
#include "runtime/render/Raster.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Words of every byte value from a fixed seed.
std::vector<quint32> words(int count, unsigned seed) {
    std::vector<quint32> out(static_cast<std::size_t>(count));
    for (quint32& w : out)
        w = seed = seed * 1664525u + 1013904223u;
    return out;
}

} // namespace

// Counts and offsets that reach every width of the conversion (whole wide blocks, narrow blocks and
// single words) and unaligned bytes, as a file's pixel block after its header is.
TEST(PixelBytes, ConvertsEveryCountAndOffsetAsTheByteOrderSaysAndSetsAlpha) {
    for (int count : {0, 1, 3, 4, 7, 15, 16, 17, 31, 32, 37, 64})
        for (int offset : {0, 1, 3}) {
            const std::vector<quint32> pixels = words(count, unsigned(count * 7 + offset));
            std::vector<uchar> bytes(std::size_t(count) * 4 + 4, 0xEE);
            rt::PixelBytes::fromOpaque(pixels.data(), count, bytes.data() + offset);
            std::vector<quint32> back(std::size_t(count) + 1, 0x12345678u);
            rt::PixelBytes::toOpaque(bytes.data() + offset, count, back.data());
            for (int i = 0; i < count; ++i) {
                const quint32 expected = pixels[std::size_t(i)] | 0xFF000000u;
                EXPECT_EQ(qFromBigEndian<quint32>(bytes.data() + offset + i * 4), expected)
                    << count << " at " << offset << ", pixel " << i;
                EXPECT_EQ(back[std::size_t(i)], expected) << count << " at " << offset << ", pixel " << i;
            }
            EXPECT_EQ(back[std::size_t(count)], 0x12345678u) << "nothing written past the end";
            EXPECT_EQ(bytes[std::size_t(count) * 4 + std::size_t(offset)], 0xEE) << "nothing past the end";
        }
}

// A raster made from bytes is the one that setPixels fills from them, with or without alpha.
TEST(PixelBytes, ARasterFromPixelsEqualsOneFilledByThem) {
    const std::vector<quint32> pixels = words(37 * 5, 3);
    QByteArray bytes(qsizetype(pixels.size()) * 4, Qt::Uninitialized);
    qToBigEndian<quint32>(pixels.data(), qsizetype(pixels.size()), bytes.data());
    for (bool transparent : {false, true}) {
        rt::Raster filled(37, 5, transparent);
        filled.setPixels(filled.rect(), bytes);
        const auto made =
            rt::Raster::fromPixels(37, 5, transparent, reinterpret_cast<const uchar*>(bytes.constData()));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->transparent(), transparent);
        EXPECT_TRUE(made->equals(filled)) << (transparent ? "with alpha" : "opaque");
    }
    EXPECT_EQ(rt::Raster::fromPixels(0, 5, false, nullptr), nullptr);
}
