/*
 * Runs JpegBytes::isJpeg() over a table of good and damaged inputs. The good ones, and those cut
 * short, come from a really encoded picture; the others are built by hand.
 */
#include "publish/JpegBytes.h"
#include "testing/SamplePictures.h"

#include <gtest/gtest.h>

using publish::JpegBytes;
using publish::testing::SamplePictures;

namespace {

struct Case {
    const char* name;
    QByteArray bytes;
    bool jpeg;
};

QByteArray sample() {
    // Encoded once and shared by the cases that use it.
    static const QByteArray bytes = SamplePictures::jpeg(64, 48);
    return bytes;
}

} // namespace

TEST(JpegBytes, AcceptsWholePicturesAndRefusesEverythingElse) {
    // The length is given because the literal contains NUL bytes, where a plain conversion would
    // stop.
    const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // In the last two cases the segment length is wrong: FF FF reaches far beyond the 10 bytes
    // given, and 00 01 is less than the two bytes the length field itself takes.
    const Case cases[] = {
        {"encoded picture", sample(), true},
        {"picture with a comment", SamplePictures::tagged(sample(), QStringLiteral("id")), true},
        {"empty", QByteArray(), false},
        {"PNG", png, false},
        {"start marker only", QByteArray("\xFF\xD8", 2), false},
        {"start and end markers only", QByteArray("\xFF\xD8\xFF\xD9", 4), false},
        {"cut short", sample().left(sample().size() / 2), false},
        {"end marker lost", sample().chopped(2), false},
        {"garbage between the markers",
         QByteArray("\xFF\xD8") + QByteArray(100, 'x') + QByteArray("\xFF\xD9"), false},
        {"segment length past the end", QByteArray("\xFF\xD8\xFF\xE0\xFF\xFF\x00\x00\xFF\xD9", 10), false},
        {"segment length below two", QByteArray("\xFF\xD8\xFF\xE0\x00\x01\xFF\xDA\x00\x02\xFF\xD9", 12),
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JpegBytes::isJpeg(c.bytes), c.jpeg) << c.name;
}
