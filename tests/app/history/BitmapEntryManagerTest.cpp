/*
 * Exercises the snapshot store of the painting history from outside: canvases are saved under
 * names such as "sc/id001" and must read back pixel for pixel. Free space decides the route: with
 * plenty a save becomes a compressed file written on another thread, with little it is held in
 * memory. The manager's state is class-wide, so the fixture empties it before and after each test
 * and puts a fake in charge of the space reported. Tests that look at the files themselves must
 * first wait for the writer, by finishWrites or by a read. The last two go through SnapshotFiles,
 * which checks files against a recorded checksum.
 */
#include "app/history/BitmapEntryManager.h"

#include "app/history/SnapshotFiles.h"
#include "app/utils/TextureUtils.h"
#include "app/utils/USerStorage.h"
#include "runtime/codecs/Zlib.h"
#include "runtime/codecs/Zstd.h"
#include "runtime/codecs/ZstdFrameReader.h"
#include "runtime/services/FakeVolumes.h"
#include "runtime/services/Files.h"
#include "support/FakeSpace.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolders.h"

#include <gtest/gtest.h>

using velmora::history::BitmapEntryManager;
using velmora::utils::TextureUtils;
using velmora::utils::USerStorage;
namespace history = velmora::history;

namespace {

// The manager's own limit must lie between these two: at the first the tests expect files, at the
// second snapshots held in memory.
constexpr qint64 kPlenty = 600'000'000;
constexpr qint64 kShort = 20'000'000;

// A canvas that differs for every seed.
rt::Raster canvas(unsigned seed) {
    rt::Raster raster(40, 30, false, 0xFFFFFFFF);
    // The left edge is at most 29, so the 9 wide rectangle ends by column 38 and is never clipped.
    raster.fillRect({double(seed % 30), 3, 9, 12}, 0xFF000000u | (seed * 0x0B1D2F));
    // This pixel lies outside the rectangle and holds the seed itself, so seeds 1 and 31, whose
    // rectangles share a place, still differ here too.
    raster.setPixel32(39, 29, 0xFF000000u | seed);
    return raster;
}

// A canvas of three bands and a part of a snapshot file, its rows unlike each other.
rt::Raster bandedCanvas() {
    constexpr int width = 256;
    // A row takes 256 * 4 = 1024 bytes, so the division gives the rows that fill three bands, and
    // the 20 more are the part beyond them. Derived from the constant, the picture keeps spanning
    // several bands if the band size changes.
    const int height = int(3 * TextureUtils::kSnapshotBandBytes / (width * 4)) + 20;
    rt::Raster raster(width, height, false, 0xFFFFFFFF);
    // Two rows of each three get a bar and the third stays white. The bar starts at column 96 at
    // most and ends by 216, inside the width.
    for (int y = 0; y < height; y += 3)
        raster.fillRect({double(y % 97), double(y), 120, 2}, 0xFF000000u | unsigned(y * 0x0B1D2F));
    return raster;
}

// Answers "short" for the first few questions and plenty from then on: room that comes back
// between two looks at the same volume.
class RecoveringVolumes : public rt::Volumes {
public:
    explicit RecoveringVolumes(int shortAnswers) : shortAnswers_(shortAnswers) {}
    // The path is ignored, so a question about any volume uses up an answer. With shortAnswers_ at
    // 4, questions one to four get kShort and the fifth gets kPlenty.
    std::optional<qint64> bytesFree(const QString&) const override {
        return asked_++ < shortAnswers_ ? kShort : kPlenty;
    }

private:
    int shortAnswers_;
    // Mutable because the counting happens in a const override. It never goes back to zero, so
    // each case needs an object of its own.
    mutable int asked_ = 0;
};

class BitmapEntryManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setSpace(kPlenty);
        USerStorage::init();
        // Clears what the class-wide state may still hold from a test that ran earlier in the same
        // process.
        BitmapEntryManager::removeAllEntries();
    }
    void TearDown() override {
        // The entries go first, while the storage and the fake volumes they were saved with are
        // still in place.
        BitmapEntryManager::removeAllEntries();
        rt::Volumes::setCurrent(nullptr);
        USerStorage::reset();
    }
    QString path(const QString& name) const { return folders_.path(name); }
    void setSpace(qint64 bytes) { fakeBytesFree(path("storage"), bytes); }
    // Gives bare names without "sc/". A save still under way may not show here yet, so call
    // finishWrites first when files are expected.
    QStringList snapshotFiles() const { return rt::Files::list(path("storage/sc")); }
    // Whether getEntry gives back exactly the canvas of seed.
    ::testing::AssertionResult holds(const QString& name, unsigned seed) {
        const auto read = BitmapEntryManager::getEntry(name);
        if (!read)
            return ::testing::AssertionFailure() << name.toStdString() << " cannot be read";
        // The transparent flag is checked beside the pixels, since a raster could match in pixels
        // and still come back with the wrong kind.
        if (read->transparent() || !read->equals(canvas(seed)))
            return ::testing::AssertionFailure() << name.toStdString() << " reads back different";
        return ::testing::AssertionSuccess();
    }

    TempFolders folders_;
};

TEST_F(BitmapEntryManagerTest, WithSpaceEachSnapshotIsACompressedFileUnderSc) {
    for (unsigned seed : {1u, 2u, 3u, 4u})
        ASSERT_TRUE(BitmapEntryManager::saveEntry(canvas(seed), QString("sc/id00%1").arg(seed)));
    BitmapEntryManager::finishWrites();
    EXPECT_EQ(snapshotFiles(), (QStringList{"id001", "id002", "id003", "id004"}));
    const QByteArray file = *rt::Files::read(path("storage/sc/id001"));
    // The unpacked size is 16 bytes ahead of the pixels plus 40 * 30 * 4 = 4800, so 4816 in all. 1
    // << 20 is just a generous ceiling for the unpacking.
    EXPECT_EQ(rt::Zstd::decompress(file, 1 << 20)->size(), 16 + 40 * 30 * 4);
    EXPECT_LT(file.size(), 16 + 40 * 30 * 4);
    for (unsigned seed : {1u, 2u, 3u, 4u})
        EXPECT_TRUE(holds(QString("sc/id00%1").arg(seed), seed));
}

TEST_F(BitmapEntryManagerTest, WhenSpaceIsShortThreeAreHeldAndTheFourthPushesTheFirstOut) {
    const struct {
        const char* what;
        std::shared_ptr<const rt::Volumes> volumes;
        bool firstKept;
    } cases[] = {
        // Four saves ask once each; the fourth's push asks a fifth time.
        {"space still short", std::make_shared<RecoveringVolumes>(1000), false},
        {"space back by the push", std::make_shared<RecoveringVolumes>(4), true},
    };
    for (const auto& c : cases) {
        // Runs before the case's volumes are installed, so nothing it does can use up one of their
        // counted answers.
        BitmapEntryManager::removeAllEntries();
        rt::Volumes::setCurrent(c.volumes);
        for (unsigned seed : {1u, 2u, 3u})
            ASSERT_TRUE(BitmapEntryManager::saveEntry(canvas(seed), QString("sc/id00%1").arg(seed)));
        EXPECT_TRUE(snapshotFiles().isEmpty()) << c.what;
        // These reads must not ask for the free space: with four short answers, three extra
        // questions would make the fourth save see plenty and go to a file itself.
        for (unsigned seed : {1u, 2u, 3u})
            EXPECT_TRUE(holds(QString("sc/id00%1").arg(seed), seed)) << c.what;

        // The fourth save finds three held and pushes out id001. If space is still short at that
        // moment id001 is lost; if it is back, id001 is written to a file and stays readable.
        ASSERT_TRUE(BitmapEntryManager::saveEntry(canvas(4), "sc/id004"));
        BitmapEntryManager::finishWrites();
        EXPECT_EQ(snapshotFiles(), c.firstKept ? QStringList{"id001"} : QStringList{}) << c.what;
        EXPECT_EQ(BitmapEntryManager::getEntry("sc/id001") != nullptr, c.firstKept) << c.what;
        if (c.firstKept) {
            EXPECT_TRUE(holds("sc/id001", 1)) << c.what;
        }
        for (unsigned seed : {2u, 3u, 4u})
            EXPECT_TRUE(holds(QString("sc/id00%1").arg(seed), seed)) << c.what;
    }
}

TEST_F(BitmapEntryManagerTest, GetEntryHandsOutACopyThatDrawingDoesNotReachBack) {
    // Both routes are tried, since a copy read from a file says nothing about one handed out from
    // memory.
    for (qint64 space : {kPlenty, kShort}) {
        setSpace(space);
        ASSERT_TRUE(BitmapEntryManager::saveEntry(canvas(7), "sc/copy1"));
        const auto first = BitmapEntryManager::getEntry("sc/copy1");
        ASSERT_NE(first, nullptr);
        first->fill(0xFF000000);
        EXPECT_TRUE(holds("sc/copy1", 7)) << "space " << space;
        // Without this the file of the first round would still be there in the second, and could
        // stand in for a snapshot missing from memory.
        BitmapEntryManager::removeEntry("sc/copy1");
    }
}

TEST_F(BitmapEntryManagerTest, SnapshotsThatCannotBeReadGiveNone) {
    ASSERT_TRUE(BitmapEntryManager::saveEntry(canvas(1), "sc/broke"));
    // The writer must be done before the file is replaced below, or it could put the whole
    // snapshot back over the damaged one.
    BitmapEntryManager::finishWrites();
    const QByteArray bytes = *rt::Files::read(path("storage/sc/broke"));
    ASSERT_TRUE(rt::Files::write(path("storage/sc/broke"), bytes.chopped(4)));
    EXPECT_EQ(BitmapEntryManager::getEntry("sc/broke"), nullptr) << "short file";
    EXPECT_EQ(BitmapEntryManager::getEntry("sc/never"), nullptr) << "missing file";
}

// A file of the right size with other pixels in it, as a damaged disk leaves it, is no snapshot.
TEST_F(BitmapEntryManagerTest, ASnapshotFileWhosePixelsChangedGivesNone) {
    ASSERT_TRUE(BitmapEntryManager::saveEntry(canvas(1), "sc/moved"));
    // Also serves as the wait for the write: once this read succeeds, the file can be opened
    // directly below.
    ASSERT_TRUE(holds("sc/moved", 1));
    QByteArray bytes = *rt::Files::read(path("storage/sc/moved"));
    // Inverts one byte in the middle, 0x00 becoming 0xFF for example. The length stays the same,
    // so a check of the size alone would not notice.
    bytes[bytes.size() / 2] = char(~bytes[bytes.size() / 2]);
    ASSERT_TRUE(rt::Files::write(path("storage/sc/moved"), bytes));
    EXPECT_EQ(BitmapEntryManager::getEntry("sc/moved"), nullptr);
}

// The file is written on another thread from the bytes taken at the save: painting on after the save,
// or saving again under the name at once, never reaches a snapshot already taken.
TEST_F(BitmapEntryManagerTest, AFileBeingWrittenHoldsThePixelsOfItsSaveAndIsWaitedForWhenNeeded) {
    rt::Raster live = canvas(1);
    ASSERT_TRUE(BitmapEntryManager::saveEntry(live, "sc/going"));
    live.fill(0xFF102030);
    EXPECT_TRUE(holds("sc/going", 1)) << "read back while or after it is written";

    ASSERT_TRUE(BitmapEntryManager::saveEntry(canvas(2), "sc/again"));
    // Were the two writes free to overtake each other, the older canvas(2) could land last and be
    // what is read.
    ASSERT_TRUE(BitmapEntryManager::saveEntry(canvas(3), "sc/again"));
    EXPECT_TRUE(holds("sc/again", 3)) << "the second save waits for the first";

    ASSERT_TRUE(BitmapEntryManager::saveEntry(canvas(4), "sc/gone"));
    // The removal has to come after the pending write; done before it, the write would bring the
    // file back.
    BitmapEntryManager::removeEntry("sc/gone");
    EXPECT_EQ(BitmapEntryManager::getEntry("sc/gone"), nullptr) << "removed after its write, not before";
    BitmapEntryManager::finishWrites();
    EXPECT_EQ(snapshotFiles(), (QStringList{"again", "going"}));
}

TEST_F(BitmapEntryManagerTest, AFailedWriteReportsFalse) {
    ASSERT_TRUE(rt::Files::write(path("storage/sc"), "a file where the folder goes"));
    // With a plain file at "storage/sc" the folder cannot be made, and the save itself says so.
    // The snapshot is not held in memory in this case, as the next line shows.
    EXPECT_FALSE(BitmapEntryManager::saveEntry(canvas(1), "sc/blocked"));
    EXPECT_EQ(BitmapEntryManager::getEntry("sc/blocked"), nullptr);
}

// Storage that takes no file (read-only, or full while it claims room): the snapshot stays in memory
// instead of being lost, so the painting is not rebuilt from its strokes every time.
TEST_F(BitmapEntryManagerTest, ASnapshotWhoseFileCannotBeWrittenIsHeldInMemory) {
    {
        // The reported space stays at plenty, so the file route is chosen and it is the write that
        // fails. The limit ends with this block.
        FileSizeLimit full(20);
        ASSERT_TRUE(BitmapEntryManager::saveEntry(canvas(1), "sc/held1"));
        // Reading here also makes sure the write was tried while the limit stood; one that ran
        // after the block would succeed and leave a file.
        EXPECT_TRUE(holds("sc/held1", 1));
        ASSERT_TRUE(BitmapEntryManager::saveEntry(canvas(2), "sc/held2"));
        EXPECT_TRUE(holds("sc/held2", 2));
    }
    EXPECT_TRUE(snapshotFiles().isEmpty());
    EXPECT_TRUE(holds("sc/held1", 1));
    EXPECT_TRUE(holds("sc/held2", 2));
}

TEST_F(BitmapEntryManagerTest, RemoveEntryTakesAHeldSnapshotOutOfMemoryAndAStoredOneOffDisk) {
    ASSERT_TRUE(BitmapEntryManager::saveEntry(canvas(1), "sc/both1"));
    ASSERT_TRUE(BitmapEntryManager::saveEntry(canvas(2), "sc/disk2"));
    setSpace(kShort);
    // Now the name exists twice: canvas(1) in its file and canvas(3) in memory. Saving to memory
    // leaves the older file alone.
    ASSERT_TRUE(BitmapEntryManager::saveEntry(canvas(3), "sc/both1"));
    ASSERT_TRUE(holds("sc/both1", 3)) << "memory is looked at first";

    // One call takes one layer away: the held canvas(3) goes, and the next read falls through to
    // canvas(1) in the file.
    BitmapEntryManager::removeEntry("sc/both1");
    EXPECT_TRUE(holds("sc/both1", 1)) << "the file of a held name stays";
    BitmapEntryManager::removeEntry("sc/disk2");
    // Removing a name that was never saved must pass quietly and touch nothing else.
    BitmapEntryManager::removeEntry("sc/never");
    EXPECT_EQ(snapshotFiles(), QStringList{"both1"});
    EXPECT_EQ(BitmapEntryManager::getEntry("sc/disk2"), nullptr);
}

TEST_F(BitmapEntryManagerTest, RemoveEntriesEmptiesMemoryEvenWithoutTheFolder) {
    setSpace(kShort);
    ASSERT_TRUE(BitmapEntryManager::saveEntry(canvas(1), "sc/held1"));
    // The folder named here does not exist, yet memory is emptied all the same; held snapshots do
    // not depend on the folder passed.
    BitmapEntryManager::removeEntries(path("storage/nothing"));
    EXPECT_EQ(BitmapEntryManager::getEntry("sc/held1"), nullptr);
}

TEST_F(BitmapEntryManagerTest, RemoveAllEntriesClearsOnlyOurSnapshotFolders) {
    const QStringList ours = {"storage/sc/a", "documents/fresko/sc/b"};
    // Near misses: an "sc" folder directly under documents, a file one level below our own folder,
    // since the sweep does not go into subfolders, and a sibling of "sc".
    const QStringList theirs = {"documents/sc/c", "storage/sc/inner/d", "storage/other/e"};
    for (const QString& file : ours + theirs)
        ASSERT_TRUE(rt::Files::write(path(file), "x"));
    setSpace(kShort);
    ASSERT_TRUE(BitmapEntryManager::saveEntry(canvas(1), "sc/held1"));

    BitmapEntryManager::removeAllEntries();
    for (const QString& file : ours)
        EXPECT_FALSE(rt::Files::exists(path(file))) << file.toStdString();
    for (const QString& file : theirs)
        EXPECT_TRUE(rt::Files::exists(path(file))) << file.toStdString();
    EXPECT_EQ(BitmapEntryManager::getEntry("sc/held1"), nullptr);
}

TEST_F(BitmapEntryManagerTest, TheSweepLeavesTheSnapshotsAJournalKeeps) {
    for (const char* file : {"storage/sc/kept1", "storage/sc/gone1", "storage/sc/kept1.Xq3Tz9"})
        ASSERT_TRUE(rt::Files::write(path(file), "x"));
    // Names are given as at a save, with "sc/", and match as a whole: "kept1.Xq3Tz9" only begins
    // like a kept name and is swept.
    BitmapEntryManager::keepFiles({"sc/kept1"});
    BitmapEntryManager::removeAllEntries();
    // A temporary file of a durable write cut short by a kill is swept like any other.
    EXPECT_EQ(rt::Files::list(path("storage/sc"), true), QStringList{"kept1"});
    // Each call replaces the kept names instead of adding to them, so an empty list frees kept1
    // for the next sweep and leaves nothing kept for later tests.
    BitmapEntryManager::keepFiles({});
    BitmapEntryManager::removeAllEntries();
    EXPECT_EQ(rt::Files::list(path("storage/sc"), true), QStringList{});
}

TEST_F(BitmapEntryManagerTest, TheTimeMachinesStoreSharesTheClassWideState) {
    const auto store = BitmapEntryManager::store();
    // Saved through the object and read through the static call, then removed through the object:
    // both must work on the same entries.
    ASSERT_TRUE(store->saveEntry(canvas(5), "sc/share"));
    EXPECT_TRUE(holds("sc/share", 5));
    store->removeEntry("sc/share");
    EXPECT_EQ(BitmapEntryManager::getEntry("sc/share"), nullptr);
}

// A snapshot file as a journal names it, with the CRC-32 it recorded: the texture bytes the file
// holds, compressed now and raw when an earlier version wrote it, must match it, or the file counts
// as missing and the strokes are replayed instead.
TEST_F(BitmapEntryManagerTest, ASnapshotFileReadsBackOnlyWhenItsTextureMatchesTheJournalsChecksum) {
    const QByteArray texture = TextureUtils::encode(canvas(6));
    const QByteArray frame = rt::Zstd::compress(texture);
    const auto crcOf = [](const QByteArray& bytes) {
        return rt::Zlib::crc32(bytes.constData(), bytes.size());
    };
    // The checksum is that of the unpacked texture, so the one value serves the compressed and the
    // raw file, while the CRC of the frame's own bytes is refused. In the fourth row the last byte
    // becomes 0x55; the last pixel is 0xFF000006, which has no such byte, so the content really
    // changes.
    const struct {
        const char* what;
        QByteArray file;
        quint32 checksum;
        bool reads;
    } cases[] = {
        {"compressed", frame, crcOf(texture), true},
        {"raw, as an earlier version wrote it", texture, crcOf(texture), true},
        {"compressed, checked against its compressed bytes", frame, crcOf(frame), false},
        {"raw with other pixels", texture.left(texture.size() - 1) + char(0x55), crcOf(texture), false},
        {"frame cut short", frame.chopped(3), crcOf(texture), false},
    };
    for (const auto& c : cases) {
        // A new object for each case, so that no checksum or state from the case before takes
        // part.
        history::SnapshotFiles files;
        ASSERT_TRUE(rt::Files::write(path("storage/sc/journal"), c.file)) << c.what;
        // The expected value has to be known before the read, as getEntry compares against it.
        files.expectChecksum("sc/journal", c.checksum);
        const auto read = files.getEntry("sc/journal");
        EXPECT_EQ(read != nullptr, c.reads) << c.what;
        if (read) {
            EXPECT_TRUE(read->equals(canvas(6))) << c.what;
        }
    }
}

// Each way a snapshot file has been written reads back as the same canvas; a band that is cut short
// or has a byte changed makes the whole file count as missing.
TEST_F(BitmapEntryManagerTest, SnapshotFilesOfEveryFormatReadBackAndADamagedBandReadsAsMissing) {
    const rt::Raster picture = bandedCanvas();
    const QByteArray texture = TextureUtils::encode(picture);
    ASSERT_TRUE(BitmapEntryManager::saveEntry(picture, "sc/banded"));
    BitmapEntryManager::finishWrites();
    const QByteArray banded = *rt::Files::read(path("storage/sc/banded"));
    // No single content size can be read from a file of several frames. This guards the test
    // itself: a picture that fitted one frame would leave the band cases below without meaning.
    ASSERT_FALSE(rt::ZstdFrameReader(banded).contentSize()) << "several frames, not one";
    ASSERT_EQ(rt::Zstd::decompress(banded, TextureUtils::kMaxDecodedBytes), texture);
    // Works on a fresh copy each time and flips the lowest bit, the smallest change a byte can
    // have, so each damaged row has exactly one fault.
    const auto flipped = [&](qsizetype at) {
        QByteArray bytes = banded;
        bytes[at] = char(bytes[at] ^ 0x01);
        return bytes;
    };
    // The row with 1001 byte pieces unpacks to the right bytes and matches the checksum, but 1001
    // is no multiple of the 4 bytes of a pixel, so it is refused for its layout alone.
    const struct {
        const char* what;
        QByteArray file;
        bool reads;
    } cases[] = {
        {"raw, as versions before compression wrote it", texture, true},
        {"one frame, as versions before bands wrote it", rt::Zstd::compress(texture), true},
        {"in bands, as saved now", banded, true},
        {"in bands that split pixels, as no version writes them", rt::Zstd::compressFrames(texture, 1001),
         false},
        {"its last band cut short", banded.chopped(7), false},
        {"a byte changed in its first band", flipped(200), false},
        {"a byte changed in its middle", flipped(banded.size() / 2), false},
        {"a byte changed in its last band", flipped(banded.size() - 9), false},
    };
    // Taken over the unpacked texture, so one value fits all the rows however their file is
    // packed.
    const quint32 checksum = rt::Zlib::crc32(texture.constData(), texture.size());
    for (const auto& c : cases) {
        history::SnapshotFiles files;
        ASSERT_TRUE(rt::Files::write(path("storage/sc/formats"), c.file)) << c.what;
        files.expectChecksum("sc/formats", checksum);
        const auto read = files.getEntry("sc/formats");
        EXPECT_EQ(read != nullptr, c.reads) << c.what;
        if (read) {
            EXPECT_TRUE(read->equals(picture)) << c.what;
        }
    }
}

} // namespace
