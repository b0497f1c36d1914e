/*
 * Round-trips pictures and bytes through the image, zlib and Zstandard codecs, then feeds them
 * damaged, foreign or oversized input, which must give an empty optional and not partial data.
 * Inputs come mostly from a synthetic gradient, whose PNG also serves the compressors as data that
 * hardly shrinks further. PictureDecoder is the one asynchronous case: its answer arrives as an
 * event, so that test runs the event loop until a listener has been called. Size limits are probed
 * at the exact length and one byte below it.
 */
#include "runtime/codecs/ImageCodec.h"
#include "runtime/codecs/PictureDecoder.h"
#include "runtime/codecs/PictureEvent.h"
#include "runtime/codecs/Zlib.h"
#include "runtime/codecs/Zstd.h"
#include "runtime/events/DataEvent.h"

#include <QBuffer>
#include <QTest>
#include <gtest/gtest.h>

using rt::ImageCodec;
using rt::Zlib;
using rt::Zstd;

namespace {

// A picture with detail, so that JPEG quality shows in the size.
QImage gradient(int width, int height) {
    // The top left pixel is opaque black for any size, which the PictureDecoder cases rely on.
    // Integer division keeps red and green below 255: at width 96 the last column has red 95 * 255
    // / 96 = 252.
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x * y) % 256));
    return picture;
}

// One red pixel, GIF89a without transparency.
const QByteArray kRedGif =
    QByteArray::fromHex("47494638396101000100800000ff000000000021f90400000000002c000000000100"
                        "01000002024401003b");

// The largest difference among red, green and blue; alpha is not compared.
int channelDistance(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

TEST(ImageCodec, JpegQualityTradesSizeForFidelity) {
    const QImage picture = gradient(96, 64);
    // Empty on the first pass, which has no smaller quality to compare with; from then on each
    // file must be larger than the one before.
    std::optional<qsizetype> previousSize;
    for (int quality : {0, 50, 92, 100}) {
        const auto jpeg = ImageCodec::encodeJpeg(picture, quality);
        ASSERT_TRUE(jpeg) << quality;
        EXPECT_TRUE(jpeg->startsWith("\xFF\xD8\xFF")) << quality;
        // Inside JPEG scan data a 0xFF byte is followed by a stuffed zero or a restart marker, so
        // this pair does not arise from the pixels; it marks a progressive frame.
        EXPECT_FALSE(jpeg->contains("\xFF\xC2")) << "progressive frame at quality " << quality;
        if (previousSize) {
            EXPECT_GT(jpeg->size(), *previousSize) << quality;
        }
        previousSize = jpeg->size();
        const auto decoded = ImageCodec::decode(*jpeg);
        ASSERT_TRUE(decoded) << quality;
        EXPECT_EQ(decoded->size(), picture.size());
        if (quality == 100) {
            EXPECT_LE(channelDistance(decoded->pixel(40, 30), picture.pixel(40, 30)), 6);
        }
    }
    // A quality above the range acts as 100 and does not fail, while a null image gives no file at
    // all.
    EXPECT_EQ(ImageCodec::encodeJpeg(picture, 500)->size(), ImageCodec::encodeJpeg(picture, 100)->size());
    EXPECT_EQ(ImageCodec::encodeJpeg(QImage(), 90), std::nullopt);
}

TEST(ImageCodec, JpegKeepsTheColourOfTranslucentPixels) {
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(qRgba(255, 255, 255, 128));
    // Premultiplied, white at alpha 128 is stored as about 128 in each channel. An encoder that
    // wrote the stored values would give mid-grey, so near-white here shows that the alpha was
    // divided out first.
    const auto decoded = ImageCodec::decode(
        *ImageCodec::encodeJpeg(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied), 90));
    ASSERT_TRUE(decoded);
    EXPECT_LE(channelDistance(decoded->pixel(4, 4), qRgb(255, 255, 255)), 2);
}

TEST(ImageCodec, PngKeepsEveryPixelAndAlpha) {
    QImage picture(3, 2, QImage::Format_ARGB32);
    // The last value has alpha 1 with colours 2, 3 and 4. Premultiplying on the way would round
    // those colours to 0, so only a path that keeps straight alpha passes.
    const QRgb pixels[] = {0x00000000, 0x80FF0000, 0xFF00FF00, 0x400000FF, 0xFFFFFFFF, 0x01020304};
    for (int i = 0; i < 6; ++i)
        picture.setPixel(i % 3, i / 3, pixels[i]);
    const auto png = ImageCodec::encodePng(picture);
    ASSERT_TRUE(png);
    const auto decoded = ImageCodec::decode(*png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->convertToFormat(QImage::Format_ARGB32), picture);
}

TEST(ImageCodec, DecodesGifAndRefusesWhatIsNoPicture) {
    const auto gif = ImageCodec::decode(kRedGif);
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->pixel(0, 0), qRgb(255, 0, 0));

    const QByteArray png = *ImageCodec::encodePng(gradient(16, 16));
    QImage bmpSource = gradient(4, 4);
    QByteArray bmp;
    {
        // The buffer writes straight into bmp. The result is a well-formed picture, so its refusal
        // below rests on the format and not on damage.
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        bmpSource.save(&buffer, "BMP");
    }
    const std::pair<const char*, QByteArray> refused[] = {
        {"empty", {}},
        {"text", "<svg xmlns='http://www.w3.org/2000/svg'/>"},
        {"only a PNG signature", png.left(8)},
        {"BMP is not accepted", bmp},
        {"random", QByteArray::fromHex("00112233445566778899aabbccddeeff")},
    };
    for (const auto& [name, bytes] : refused)
        EXPECT_EQ(ImageCodec::decode(bytes), std::nullopt) << name;
}

TEST(PictureDecoder, AnswersWithARasterOrAnErrorOnALaterTurn) {
    QImage translucent(5, 4, QImage::Format_ARGB32);
    translucent.fill(0x80FF0000);
    // One row per input: an empty size means an error is expected, and a pixel of 0 skips the
    // pixel comparison, as for the JPEG, whose colours are not exact.
    const struct {
        const char* name;
        QByteArray bytes;
        QSize size;
        bool transparent;
        unsigned pixel;
    } cases[] = {
        {"png with alpha", *ImageCodec::encodePng(translucent), {5, 4}, true, 0x80FF0000},
        {"opaque png", *ImageCodec::encodePng(gradient(7, 3)), {7, 3}, false, 0xFF000000},
        {"gif", kRedGif, {1, 1}, false, 0xFFFF0000},
        {"jpeg", *ImageCodec::encodeJpeg(gradient(9, 9), 90), {9, 9}, false, 0},
        {"garbage", "not a picture", {}, false, 0},
    };
    for (const auto& c : cases) {
        // Decoder, raster and error are new for each case, so an answer to one case cannot satisfy
        // the wait of the next.
        rt::PictureDecoder decoder;
        std::shared_ptr<rt::Raster> raster;
        QString error;
        auto complete = decoder.listen(rt::Event::COMPLETE,
                                       [&](rt::Event& e) { raster = e.as<rt::PictureEvent>()->raster(); });
        auto failed =
            decoder.listen(rt::Event::IO_ERROR, [&](rt::Event& e) { error = e.as<rt::DataEvent>()->text(); });
        decoder.decode(c.bytes);
        // The listeners are in place before decode, so an event sent from within the call would
        // already have set one of the two.
        EXPECT_FALSE(raster || !error.isEmpty()) << "answered inside decode: " << c.name;
        ASSERT_TRUE(QTest::qWaitFor([&] { return raster || !error.isEmpty(); })) << c.name;
        // The wait has ended by now, so without a raster it was the error text that ended it.
        if (c.size.isEmpty()) {
            EXPECT_FALSE(raster) << c.name;
            continue;
        }
        ASSERT_TRUE(raster) << c.name << ": " << error.toStdString();
        EXPECT_EQ(QSize(raster->width(), raster->height()), c.size) << c.name;
        EXPECT_EQ(raster->transparent(), c.transparent) << c.name;
        if (c.pixel) {
            // Alpha may be off by one, so 0x80 passes as 0x7F to 0x81; red must match exactly.
            // Green and blue are not looked at.
            EXPECT_NEAR(double(raster->getPixel32(0, 0) >> 24), double(c.pixel >> 24), 1) << c.name;
            EXPECT_EQ(raster->getPixel32(0, 0) & 0xFF0000, c.pixel & 0xFF0000) << c.name;
        }
    }
}

TEST(Zlib, CompressedBytesComeBackWholeFromBothDecoders) {
    // Nothing, a single byte, a long run that shrinks greatly and a PNG that is already
    // compressed. Each is unpacked with its own length as the limit, so the limit is inclusive and
    // 0 is valid for empty content.
    const QByteArray inputs[] = {{}, "x", QByteArray(300000, 'a'), *ImageCodec::encodePng(gradient(64, 64))};
    for (const QByteArray& input : inputs) {
        const QByteArray stream = Zlib::compress(input);
        EXPECT_EQ(Zlib::uncompress(stream, input.size()), input) << input.size();
        // A zlib stream is a two-byte header, raw DEFLATE data and a four-byte checksum.
        EXPECT_EQ(Zlib::inflateRaw(stream.mid(2, stream.size() - 6), input.size()), input) << input.size();
    }
}

TEST(Zlib, DamagedTruncatedOrOversizedStreamsFail) {
    const QByteArray input(100000, 'q');
    // The content is 100004 bytes long, which the two limit checks below build on: 100003 must
    // fail and 100004 must pass.
    const QByteArray stream = Zlib::compress(input + "tail");
    QByteArray flipped = stream;
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x5A);
    QByteArray badChecksum = stream;
    badChecksum[badChecksum.size() - 1] = char(badChecksum[badChecksum.size() - 1] ^ 1);
    const std::pair<const char*, QByteArray> damaged[] = {
        {"empty", {}},
        {"truncated", stream.left(stream.size() / 2)},
        {"no checksum", stream.chopped(4)},
        {"flipped byte", flipped},
        {"bad checksum", badChecksum},
        {"raw data", stream.mid(2)},
        {"plain text", "hello world, not compressed"},
    };
    // The limit of 1048576 bytes is far above the content, so these refusals come from the damage
    // and not from the size. A stream that lacks only its checksum is refused although all its
    // data is there.
    for (const auto& [name, bytes] : damaged)
        EXPECT_EQ(Zlib::uncompress(bytes, 1 << 20), std::nullopt) << name;
    EXPECT_EQ(Zlib::uncompress(stream, input.size() + 3), std::nullopt) << "one byte over the limit";
    EXPECT_EQ(Zlib::uncompress(stream, input.size() + 4)->size(), input.size() + 4) << "exactly the limit";

    const QByteArray raw = stream.mid(2, stream.size() - 6);
    EXPECT_EQ(Zlib::inflateRaw(raw.left(raw.size() - 3), 1 << 20), std::nullopt) << "truncated raw";
    EXPECT_EQ(Zlib::inflateRaw(raw, 1000), std::nullopt) << "raw over the limit";
    // The low three bits of the first byte are all set: a final block of type 3, which DEFLATE
    // reserves.
    EXPECT_EQ(Zlib::inflateRaw(QByteArray::fromHex("ffffffff"), 1 << 20), std::nullopt)
        << "invalid block type";
}

TEST(Zstd, FramesComeBackWholeAndDamagedOnesFail) {
    const QByteArray input = QByteArray(200000, 'a') + *ImageCodec::encodePng(gradient(64, 64));
    const QByteArray frame = Zstd::compress(input);
    ASSERT_TRUE(Zstd::isFrame(frame));
    EXPECT_LT(frame.size(), input.size());
    EXPECT_EQ(Zstd::decompress(frame, input.size()), input);
    // Empty content still has a frame, and unpacking it gives an empty array. That differs from
    // the first damaged row, where no bytes at all give std::nullopt.
    EXPECT_EQ(Zstd::decompress(Zstd::compress({}), 0), QByteArray());
    const std::pair<const char*, QByteArray> damaged[] = {
        {"empty", {}},
        {"truncated", frame.left(frame.size() / 2)},
        {"header only", frame.left(6)},
        {"followed by more", frame + "x"},
        {"plain text", "hello world, not compressed"},
        {"zlib stream", Zlib::compress(input)},
    };
    // The limit exceeds the content by far, so each refusal is due to the bytes themselves, even
    // the single one behind a complete frame.
    for (const auto& [name, bytes] : damaged)
        EXPECT_EQ(Zstd::decompress(bytes, 1 << 20), std::nullopt) << name;
    EXPECT_EQ(Zstd::decompress(frame, input.size() - 1), std::nullopt) << "one byte over the limit";
}

// Bands of a large file, each a frame of its own, read back as one content; the limit holds for the
// frames together, and a damaged band spoils the whole.
TEST(Zstd, FramesInBandsComeBackJoinedAndADamagedBandFailsTheWhole) {
    // With bands of 1000 bytes the first five hold nothing but 'a' and the PNG begins with the
    // sixth, so easy and hard data are both split.
    const QByteArray input = QByteArray(5000, 'a') + *ImageCodec::encodePng(gradient(64, 64));
    const QByteArray bands = Zstd::compressFrames(input, 1000);
    ASSERT_TRUE(Zstd::isFrame(bands));
    EXPECT_NE(bands, Zstd::compress(input));
    EXPECT_EQ(Zstd::decompress(bands, input.size()), input);
    EXPECT_EQ(Zstd::decompress(Zstd::compressFrames({}, 1000), 0), QByteArray());
    const QByteArray oneFrame = Zstd::compress(input);
    QByteArray flipped = bands;
    flipped[bands.size() / 2] = char(flipped[bands.size() / 2] ^ 0x5A);
    const std::pair<const char*, QByteArray> damaged[] = {
        {"cut short in the last band", bands.chopped(2)},
        {"cut short in the first band", bands.left(40) + bands.mid(41)},
        {"followed by more", bands + "x"},
        {"a frame followed by plain text", oneFrame + "plain text after a frame"},
    };
    for (const auto& [name, bytes] : damaged)
        EXPECT_EQ(Zstd::decompress(bytes, 1 << 20), std::nullopt) << name;
    // Either outcome passes: no result, or a result that differs from the input. Only handing back
    // the original as if nothing had happened would fail.
    EXPECT_NE(Zstd::decompress(flipped, 1 << 20), input) << "a byte flipped in a middle band";
    EXPECT_EQ(Zstd::decompress(bands, input.size() - 1), std::nullopt) << "the bands together one byte over";
}

TEST(Zlib, Crc32OfPiecesCombinesIntoTheWholes) {
    const QByteArray check = "123456789";
    // The second piece is summed from a fresh start, without knowing the first. Combining
    // therefore needs its length, 5, and the pieces in their order.
    const quint32 head = Zlib::crc32(check.constData(), 4), tail = Zlib::crc32(check.constData() + 4, 5);
    // 0xCBF43926 is the published CRC-32 check value for the digits 1 to 9.
    EXPECT_EQ(Zlib::crc32Combine(head, tail, 5), 0xCBF43926u);
    // An empty second piece has sum 0 and length 0 and leaves the first sum unchanged.
    EXPECT_EQ(Zlib::crc32Combine(Zlib::crc32(check.constData(), 9), 0, 0), 0xCBF43926u);
}

TEST(Zlib, Crc32GivesTheStandardSumsAndContinuesWhereItLeftOff) {
    const QByteArray check = "123456789";
    EXPECT_EQ(Zlib::crc32(check.constData(), check.size()), 0xCBF43926u);
    // Here the second call takes the sum of the first four bytes as its third argument and carries
    // on from it, so no combining is needed.
    EXPECT_EQ(Zlib::crc32(check.constData() + 4, 5, Zlib::crc32(check.constData(), 4)), 0xCBF43926u);
    EXPECT_EQ(Zlib::crc32(nullptr, 0), 0u);
}
