/*
 * Checks the texture files that TextureUtils writes and reads: a header of four big-endian numbers
 * (25, 35, width, height), then four bytes for each pixel in ARGB order, stored plain, as a zlib
 * stream or as bare DEFLATE. Helpers build such files by hand, and install() puts them in the
 * application folder, where getTexture() looks by default. Saved snapshots go to the temporary
 * folder that USerStorage::init() chooses, so SetUp calls it before each test and TearDown undoes
 * it. The remaining tests cover malformed files, paths that must be refused and the removal of
 * snapshots.
 */
#include "app/utils/TextureUtils.h"

#include "app/utils/USerStorage.h"
#include "runtime/codecs/Zlib.h"
#include "runtime/services/Files.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QtEndian>
#include <gtest/gtest.h>

using velmora::utils::USerStorage;
using velmora::utils::TextureUtils;

namespace {

QByteArray header(quint32 magic1, quint32 magic2, quint32 width, quint32 height) {
    // The bytes may start uninitialized because the loop writes four numbers of four bytes and so
    // fills all 16.
    QByteArray bytes(16, Qt::Uninitialized);
    auto* at = reinterpret_cast<uchar*>(bytes.data());
    for (quint32 value : {magic1, magic2, width, height}) {
        qToBigEndian(value, at);
        at += 4;
    }
    return bytes;
}

// A zlib stream without its two header bytes and its Adler-32 is the raw DEFLATE stream inside.
QByteArray rawDeflate(const QByteArray& bytes) {
    const QByteArray stream = rt::Zlib::compress(bytes);
    return stream.mid(2, stream.size() - 6);
}

// A 3 x 2 tip: black with alpha from transparent to opaque, one white half-transparent pixel.
std::shared_ptr<rt::Raster> tip() {
    auto raster = std::make_shared<rt::Raster>(3, 2, true, 0);
    // The last pixel tells the two ways of storing alpha apart: premultiplied, half-transparent
    // white would become 80808080 instead of 80FFFFFF.
    const unsigned pixels[] = {0x00000000, 0x40000000, 0x80000000, //
                               0xC0000000, 0xFF000000, 0x80FFFFFF};
    // Index i runs row by row, so 5 gives x = 5 % 3 = 2 and y = 5 / 3 = 1, the white pixel.
    for (int i = 0; i < 6; ++i)
        raster->setPixel32(i % 3, i / 3, pixels[i]);
    return raster;
}

// Folders in a temporary directory: the application folder holds the files a test writes, and the
// private storage folder is the temporary storage folder.
class TextureUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { USerStorage::init(); }
    void TearDown() override { USerStorage::reset(); }
    QString path(const QString& name) const { return folders_.path(name); }
    // Writes bytes as name inside the application folder.
    void install(const QString& name, const QByteArray& bytes) {
        // A failed write is reported but ends only this helper; the calling test carries on.
        ASSERT_TRUE(rt::Files::write(path("app/" + name), bytes));
    }

    TempFolders folders_;
};

TEST_F(TextureUtilsTest, EncodesBigEndianHeaderAndUnpremultipliedARGBRowByRow) {
    const QByteArray expected = header(25, 35, 3, 2) + QByteArray::fromHex("00000000"
                                                                           "40000000"
                                                                           "80000000"
                                                                           "C0000000"
                                                                           "FF000000"
                                                                           "80FFFFFF");
    // Comparing hex text makes a mismatch readable in the failure message.
    EXPECT_EQ(TextureUtils::encode(*tip()).toHex(), expected.toHex());
}

TEST_F(TextureUtilsTest, ReadsEachDecodingBackToTheSamePixels) {
    const QByteArray file = TextureUtils::encode(*tip());
    // The same file is stored in three ways, and an empty decoding means that its bytes are read
    // as they are.
    const struct {
        QByteArray stored;
        QString decoding;
    } cases[] = {{rt::Zlib::compress(file), TextureUtils::UNCOMPRESS},
                 {rawDeflate(file), TextureUtils::INFLATE},
                 {file, QString()}};
    for (const auto& c : cases) {
        install("tip", c.stored);
        const auto read = TextureUtils::getTexture("tip", {}, true, c.decoding);
        ASSERT_NE(read, nullptr) << c.decoding.toStdString();
        EXPECT_TRUE(read->transparent());
        EXPECT_TRUE(read->equals(*tip())) << c.decoding.toStdString();
    }
}

TEST_F(TextureUtilsTest, DefaultsReadACompressedTipFromTheApplicationFolder) {
    // The content is a compressed texture despite the ending of the name, so the reader must go by
    // the bytes and not by the extension.
    install("media/brushes/b_99.png", rt::Zlib::compress(TextureUtils::encode(*tip())));
    const auto read = TextureUtils::getTexture("media/brushes/b_99.png");
    ASSERT_NE(read, nullptr);
    // The alpha of 80 survives, which shows that a call with just a name reads with transparency.
    EXPECT_EQ(read->getPixel32(2, 1), 0x80FFFFFFu);
}

TEST_F(TextureUtilsTest, SavedSnapshotReadsBackOpaqueAndEqual) {
    rt::Raster canvas(40, 30, false, 0xFFFFFFFF);
    canvas.fillRect({5, 5, 20, 10}, 0xFF123456);
    // The last pixel of the last row gets a colour of its own, so a cut or shifted pixel block
    // cannot compare equal.
    canvas.setPixel32(39, 29, 0xFFABCDEF);
    ASSERT_TRUE(TextureUtils::saveTexture(canvas, "sc/abcde"));
    EXPECT_TRUE(rt::Files::exists(path("storage/sc/abcde")));

    // Snapshots are stored uncompressed, so they are read back with an empty decoding and from the
    // temporary folder instead of the application folder.
    const auto read = TextureUtils::getTexture("sc/abcde", USerStorage::tempStorageDirectory(), false, "");
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->transparent());
    EXPECT_TRUE(read->equals(canvas));
}

TEST_F(TextureUtilsTest, OpaqueReadIgnoresTheAlphaBytes) {
    install("t", header(25, 35, 1, 1) + QByteArray::fromHex("00336699"));
    const auto read = TextureUtils::getTexture("t", {}, false, "");
    ASSERT_NE(read, nullptr);
    // The stored alpha is 00, which would be fully transparent; an opaque read puts FF in its
    // place and keeps the colour 336699.
    EXPECT_EQ(read->getPixel32(0, 0), 0xFF336699u);
}

TEST_F(TextureUtilsTest, InvalidFilesGiveNone) {
    const QByteArray pixels = QByteArray(2 * 2 * 4, '\x7F');
    // A valid file of 16 header bytes and 2 * 2 * 4 = 16 pixel bytes, from which many of the cases
    // below are made by a single change.
    const QByteArray good = header(25, 35, 2, 2) + pixels;
    const QByteArray compressedGood = rt::Zlib::compress(good);
    // The huge sizes are picked to slip through a check done in too few bits. 65536 * 16384 * 4
    // bytes is 2^32, which is 0 in 32 bits and would match the empty pixel block; 0x80000000
    // squared times 4 is 2^64, which does the same in 64 bits.
    const struct {
        const char* what;
        QByteArray stored;
        QString decoding;
    } cases[] = {
        {"empty file", {}, ""},
        {"shorter than the header", good.left(12), ""},
        {"wrong first magic", header(26, 35, 2, 2) + pixels, ""},
        {"swapped magics", header(35, 25, 2, 2) + pixels, ""},
        {"wrong magic in a sound stream", rt::Zlib::compress(header(25, 36, 2, 2) + pixels), "uncompress"},
        {"compressed tip read raw", compressedGood, ""},
        {"compressed tip read as raw deflate", compressedGood, "inflate"},
        {"raw file read as zlib", good, "uncompress"},
        {"pixel block one byte short", good.chopped(1), ""},
        {"pixel block one pixel long", good + QByteArray(4, '\0'), ""},
        {"stream cut inside the pixel block", compressedGood.chopped(8), "uncompress"},
        {"damaged stream", compressedGood.left(4) + QByteArray(20, 'x'), "uncompress"},
        {"zero width", header(25, 35, 0, 2), ""},
        {"zero height", header(25, 35, 2, 0), ""},
        // Sizes whose pixel or byte count, taken modulo 32 or 64 bits, matches what follows.
        {"32-bit pixel count wraps to 1", header(25, 35, 0xFFFFFFFF, 0xFFFFFFFF) + QByteArray(4, '\0'), ""},
        {"32-bit byte count wraps to 0", header(25, 35, 65536, 16384), ""},
        {"64-bit byte count wraps to 0", header(25, 35, 0x80000000, 0x80000000), ""},
        {"side beyond a raster", header(25, 35, 0x80000000, 1) + QByteArray(4, '\0'), ""},
        {"absurd sizes in a stream", rt::Zlib::compress(header(25, 35, 100000, 100000)), "uncompress"},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same file, so getTexture() has to read it anew every time.
        install("bad", c.stored);
        EXPECT_EQ(TextureUtils::getTexture("bad", {}, true, c.decoding), nullptr) << c.what;
    }
}

TEST_F(TextureUtilsTest, MissingOrUnreachableFilesGiveNone) {
    // The folder really exists, so that name tests a path that is present but is no file. The last
    // two names would leave the application folder, one by climbing up and one by an absolute
    // path.
    ASSERT_TRUE(rt::Files::makeFolder(path("app/folder")));
    for (const QString name : {"nothing_here", "folder", "", "../storage/x", "/etc/hostname"})
        EXPECT_EQ(TextureUtils::getTexture(name), nullptr) << name.toStdString();
}

TEST_F(TextureUtilsTest, SaveFailsWithoutAUsableFolder) {
    const rt::Raster canvas(4, 4, false);
    // A plain file takes the name that the save below needs for a folder.
    ASSERT_TRUE(rt::Files::write(path("storage/blocker"), "x"));
    EXPECT_FALSE(TextureUtils::saveTexture(canvas, "blocker/sc/abcde")) << "a file where the folder goes";
    EXPECT_FALSE(TextureUtils::saveTexture(canvas, ""));
    // Without a chosen temporary folder there is nowhere to save, although the name itself worked
    // in other tests.
    USerStorage::reset();
    EXPECT_FALSE(TextureUtils::saveTexture(canvas, "sc/abcde")) << "no folder chosen";
}

TEST_F(TextureUtilsTest, RemovesOneTemporaryTextureAtOnce) {
    ASSERT_TRUE(TextureUtils::saveTexture(rt::Raster(2, 2, false), "sc/aaaaa"));
    TextureUtils::removeTemporaryTexture("sc/aaaaa");
    EXPECT_FALSE(rt::Files::exists(path("storage/sc/aaaaa")));
    // The name is free at once for a new snapshot.
    ASSERT_TRUE(TextureUtils::saveTexture(rt::Raster(2, 2, false), "sc/aaaaa"));
    // Removing a name that does not exist must leave the other snapshots alone.
    TextureUtils::removeTemporaryTexture("sc/nothing");
    EXPECT_TRUE(rt::Files::exists(path("storage/sc/aaaaa")));
}

TEST_F(TextureUtilsTest, RemovesEveryFileOfAFolderButNotItsSubFolders) {
    // A deletion moved aside and cut short by a crash leaves a hidden file that goes as well.
    for (const char* name : {"sc/aaaaa", "sc/bbbbb", "sc/inner/ccccc", "sc/.ddddd.0123abcd.removing"})
        ASSERT_TRUE(TextureUtils::saveTexture(rt::Raster(2, 2, false), name));
    // This call takes the full path of a folder, while removeTemporaryTexture() takes a name below
    // the temporary folder.
    TextureUtils::removeTemporaryTextures(path("storage/sc"));
    EXPECT_EQ(rt::Files::list(path("storage/sc"), true), QStringList{"inner"});
    EXPECT_TRUE(rt::Files::exists(path("storage/sc/inner/ccccc")));

    // A folder that does not exist is ignored, and the call must not create it either.
    TextureUtils::removeTemporaryTextures(path("storage/none"));
    TextureUtils::removeTemporaryTextures(path("storage/sc/inner/ccccc"));
    EXPECT_FALSE(rt::Files::exists(path("storage/none")));
    EXPECT_TRUE(rt::Files::exists(path("storage/sc/inner/ccccc"))) << "a file is not a folder";
}

} // namespace
