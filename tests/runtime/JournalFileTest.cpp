/*
 * Checks that a journal file gives back its entries in order across reopening, damage, failed
 * writes, a symbolic link at its path and compaction. Tests often write through one JournalFile
 * and read through a freshly made one, so that what they compare comes from the file and not from
 * the writer's memory. Damage is made by editing the bytes that threeEntries returns, at offsets
 * worked out from the header sizes. The compaction test swaps in an in-memory file layer, stops
 * the rewrite at a sync until it releases it, and afterwards goes through the state recorded at
 * each sync point.
 */
#include "runtime/services/JournalFile.h"
#include "runtime/services/Files.h"
#include "support/FileLayerInPlace.h"
#include "support/FileSizeLimit.h"
#include "support/PowerLossFiles.h"
#include "support/TempFolders.h"

#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>

#include <QtEndian>
#include <gtest/gtest.h>

using rt::JournalFile;

namespace {

// Drops the damage and later parts of the contents, so tests about those call read or parse
// themselves.
std::vector<QByteArray> entriesOf(const JournalFile& journal) {
    return journal.read().entries;
}

// The lengths matter: the damage tests add 5 for "first" to find the second entry and cut or flip
// at byte 500 of the 1000. The empty one shows that an entry without payload still counts as an
// entry.
const std::vector<QByteArray> kThree{"first", QByteArray(1000, 'b'), QByteArray()};

// A journal file holding the three entries, as its bytes.
QByteArray threeEntries(const QString& path) {
    JournalFile journal(path);
    for (const QByteArray& entry : kThree)
        EXPECT_TRUE(journal.append(entry));
    // Read while the journal object is still alive, so the entries must be in the file once append
    // has returned true.
    return *rt::Files::read(path);
}

} // namespace

TEST(JournalFile, EntriesAreReadBackInOrderAlsoAcrossRuns) {
    TempFolders folders;
    const QString path = folders.path("storage/journal/impacts");
    // A path with no file yet is an empty journal, not a damaged one.
    EXPECT_TRUE(JournalFile(path).read().entries.empty());
    EXPECT_TRUE(JournalFile(path).read().damage.isEmpty());
    threeEntries(path);
    JournalFile later(path);
    EXPECT_EQ(entriesOf(later), kThree);
    EXPECT_TRUE(later.append("fourth"));
    auto expected = kThree;
    expected.push_back("fourth");
    EXPECT_EQ(entriesOf(JournalFile(path)), expected);
    later.remove();
    EXPECT_FALSE(rt::Files::exists(path));
    // The same object must be able to start a new file after remove, with none of the earlier
    // entries coming back.
    EXPECT_TRUE(later.append("again"));
    EXPECT_EQ(entriesOf(later), std::vector<QByteArray>{"again"});
}

TEST(JournalFile, DamageKeepsTheValidPrefixAndTheNextAppendCutsItOff) {
    TempFolders folders;
    const QString path = folders.path("storage/impacts");
    const QByteArray whole = threeEntries(path);
    // Offset of the second entry's header: the file header, then the first entry's header and its
    // 5 bytes of payload.
    const qsizetype secondEntry = JournalFile::kHeaderBytes + JournalFile::kEntryHeaderBytes + 5;
    struct Case {
        const char* what;
        QByteArray bytes;
        std::size_t kept;
    };
    QByteArray flipped = whole;
    // Changes one bit in the middle of the second payload and leaves its length word intact, so
    // only a check of the content can notice it.
    flipped[secondEntry + JournalFile::kEntryHeaderBytes + 500] ^= 0x10;
    QByteArray longLength = whole;
    // The length word is the first four bytes of an entry's header, big-endian; this value is one
    // more than the longest entry allowed.
    qToBigEndian<quint32>(JournalFile::kMaxEntryBytes + 1, longLength.data() + secondEntry);
    QByteArray otherVersion = whole;
    otherVersion[7] = 2;
    // The number is how many of the three entries survive. Chopping one byte keeps 2, because the
    // third entry has no payload and so loses a byte of its header; damage within the second keeps
    // 1, and an unusable file header keeps 0.
    const Case cases[] = {
        {"torn last entry", whole.chopped(1), 2},
        {"torn entry", whole.left(secondEntry + JournalFile::kEntryHeaderBytes + 500), 1},
        {"torn entry header", whole.left(secondEntry + 3), 1},
        {"a flipped bit", flipped, 1},
        {"a length past any entry", longLength, 1},
        {"another version", otherVersion, 0},
        {"not a journal", "garbage that is long enough", 0},
        {"a torn header", whole.left(5), 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(rt::Files::write(path, c.bytes));
        JournalFile journal(path);
        const JournalFile::Contents contents = journal.read();
        EXPECT_EQ(contents.entries, std::vector<QByteArray>(kThree.begin(), kThree.begin() + c.kept))
            << c.what;
        EXPECT_FALSE(contents.damage.isEmpty()) << c.what;
        // This append has to remove the damaged tail first. Were "next" merely added behind it,
        // the fresh read below would stop at the damage and not reach it.
        ASSERT_TRUE(journal.append("next")) << c.what;
        auto expected = std::vector<QByteArray>(kThree.begin(), kThree.begin() + c.kept);
        expected.push_back("next");
        const JournalFile::Contents after = JournalFile(path).read();
        EXPECT_EQ(after.entries, expected) << c.what;
        EXPECT_TRUE(after.damage.isEmpty()) << c.what;
    }
}

TEST(JournalFile, AnEntryThatCannotBeWrittenWaitsWithTheLaterOnesUntilWritingWorksAgain) {
    TempFolders folders;
    const QString path = folders.path("storage/journal/impacts");
    JournalFile journal(path);
    ASSERT_TRUE(journal.append("first"));
    {
        // With the limit at the file's present size the file can't grow by even one byte. The
        // limit ends with this block, which is what lets the later append succeed.
        FileSizeLimit full(QFileInfo(path).size());
        EXPECT_FALSE(journal.append("second"));
        EXPECT_FALSE(journal.append("third"));
        EXPECT_EQ(journal.waiting(), 2u);
        EXPECT_EQ(entriesOf(JournalFile(path)), std::vector<QByteArray>{"first"});
    }
    // Success here covers the waiting entries too: "second" and "third" must go out before
    // "fourth", or the order of the appends would be lost.
    EXPECT_TRUE(journal.append("fourth"));
    EXPECT_EQ(journal.waiting(), 0u);
    EXPECT_EQ(entriesOf(JournalFile(path)), (std::vector<QByteArray>{"first", "second", "third", "fourth"}));
}

TEST(JournalFile, AReplacementThatCannotBeWrittenLeavesTheOldFileAndWaits) {
    TempFolders folders;
    const QString path = folders.path("storage/impacts");
    const QByteArray old = threeEntries(path);
    JournalFile journal(path);
    {
        // The old file holds over 1000 bytes of payload and the replacement over 2000, so half the
        // old size can't hold the new file.
        FileSizeLimit full(old.size() / 2);
        EXPECT_FALSE(journal.replace({"new", QByteArray(2000, 'n')}));
        // An append after a waiting replacement has to wait behind it: written to the old file, it
        // would be lost when the replacement takes that file's place.
        EXPECT_FALSE(journal.append("after"));
        EXPECT_EQ(rt::Files::read(path), old);
    }
    EXPECT_TRUE(journal.append("later"));
    EXPECT_EQ(entriesOf(JournalFile(path)), (std::vector<QByteArray>{"new", QByteArray(2000, 'n'), "after", "later"}));
}

TEST(JournalFile, AnEntryLongerThanAPieceComesBackWhole) {
    TempFolders folders;
    const QString path = folders.path("storage/impacts");
    QByteArray longEntry(qsizetype(JournalFile::kMaxEntryBytes) + 5, 'L');
    // Marks the first byte past kMaxEntryBytes, so a lost, repeated or swapped piece can't pass as
    // the same run of 'L'.
    longEntry[JournalFile::kMaxEntryBytes] = 'x';
    JournalFile journal(path);
    ASSERT_TRUE(journal.append(longEntry));
    ASSERT_TRUE(journal.append("after"));
    const JournalFile::Contents contents = JournalFile(path).read();
    EXPECT_TRUE(contents.damage.isEmpty()) << contents.damage.toStdString();
    ASSERT_EQ(contents.entries.size(), 2u);
    // Compared inside EXPECT_TRUE so that a failure doesn't print the whole long entry.
    EXPECT_TRUE(contents.entries[0] == longEntry);
    EXPECT_EQ(contents.entries[1], "after");
}

TEST(JournalFile, TheWholeEntriesAfterAnUnreadableOneAreFound) {
    TempFolders folders;
    const QString path = folders.path("storage/impacts");
    const QByteArray whole = threeEntries(path);
    const qsizetype secondEntry = JournalFile::kHeaderBytes + JournalFile::kEntryHeaderBytes + 5;
    QByteArray flipped = whole;
    flipped[secondEntry + JournalFile::kEntryHeaderBytes + 500] ^= 0x10;
    // An entry longer than a piece, as a run before pieces wrote it, is stepped over too.
    QByteArray oversized = whole.left(secondEntry);
    const QByteArray huge(qsizetype(JournalFile::kMaxEntryBytes) + 1, 'h');
    char word[4];
    qToBigEndian<quint32>(quint32(huge.size()), word);
    // Builds an entry header from the length word and four zero bytes, then the payload. The mid
    // call skips the original second entry, 8 bytes of header and 1000 of payload, so the intact
    // third entry follows directly.
    oversized += QByteArray(word, 4) + QByteArray(4, '\0') + huge + whole.mid(secondEntry + 8 + 1000);
    for (const QByteArray& bytes : {flipped, oversized}) {
        const JournalFile::Contents contents = JournalFile::parse(bytes);
        EXPECT_EQ(contents.entries, std::vector<QByteArray>{"first"});
        EXPECT_FALSE(contents.damage.isEmpty());
        // A list of one empty entry, not an empty list: the third entry was found behind the
        // damage.
        EXPECT_EQ(contents.later, std::vector<QByteArray>{QByteArray()});
    }
}

// Fixtures of four entries whose second has a damaged length word: one that runs past the end, and
// one that still fits but stops short of the next header. The read finds its way to the third.
TEST(JournalFile, AfterADamagedLengthTheNextWholeEntriesAreFound) {
    for (const char* name : {"journal_damaged_length.bin", "journal_short_length.bin"}) {
        const auto bytes = rt::Files::read(QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/") + QLatin1String(name));
        ASSERT_TRUE(bytes) << name;
        const JournalFile::Contents contents = JournalFile::parse(*bytes);
        // The second entry shows up neither here nor in later; the damage text is the only sign of
        // it.
        EXPECT_EQ(contents.entries, std::vector<QByteArray>{"first entry"}) << name;
        EXPECT_FALSE(contents.damage.isEmpty()) << name;
        EXPECT_EQ(contents.later, (std::vector<QByteArray>{"third entry", "fourth entry"})) << name;
    }
}

TEST(JournalFile, ALinkAtThePathIsNeverFollowed) {
    TempFolders folders;
    const QString outside = folders.path("home/victim");
    const QString path = folders.path("storage/impacts");
    const QByteArray victim = threeEntries(outside);
    ASSERT_TRUE(QFile::link(outside, path));
    JournalFile journal(path);
    // The link's target is a valid journal with three entries, so an empty result with damage
    // shows that the read stopped at the link itself.
    EXPECT_TRUE(journal.read().entries.empty());
    EXPECT_FALSE(journal.read().damage.isEmpty());
    EXPECT_TRUE(journal.append("mine"));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(entriesOf(journal), std::vector<QByteArray>{"mine"});
    journal.remove();
    // Neither the append nor the remove may have reached through the link, so the target must
    // still match byte for byte.
    EXPECT_EQ(rt::Files::read(outside), victim);
}

namespace {

// Files in memory that hold a compaction at the sync of its new file (any file but the journal)
// until released, and can make that sync fail, or the journal's appends fail as on a full disk.
class HeldFiles : public PowerLossFiles {
public:
    explicit HeldFiles(QString journal) : journal_(std::move(journal)) {}

    // Only the journal's own path is refused, so a compaction can still write its new file while
    // the disk counts as full.
    bool append(const QString& path, const QByteArray& bytes) override {
        return !(full_ && path == journal_) && PowerLossFiles::append(path, bytes);
    }
    bool sync(const QString& path) override {
        if (path == journal_)
            return PowerLossFiles::sync(path);
        std::unique_lock lock(holding_);
        // Neither held_ nor released_ is ever reset, so one object holds one compaction only;
        // after the release, later syncs pass straight through. A failing release also makes those
        // later syncs of other files fail.
        held_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
        return !failing_ && PowerLossFiles::sync(path);
    }

    // Whether a compaction reached the hold, within ten seconds.
    bool waitUntilHeld() {
        std::unique_lock lock(holding_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return held_; });
    }
    void release(bool failing) {
        const std::lock_guard lock(holding_);
        // Set under the same lock as released_, so the woken sync sees both values together.
        failing_ = failing;
        released_ = true;
        changed_.notify_all();
    }
    void setFull(bool full) { full_ = full; }

private:
    const QString journal_;
    // Atomic because setFull changes it without taking holding_, while an append may read it on
    // another thread. The three plain flags below are guarded by holding_.
    std::atomic<bool> full_ = false;
    std::mutex holding_;
    std::condition_variable changed_;
    bool held_ = false;
    bool released_ = false;
    bool failing_ = false;
};

const QByteArray kCutAway = "cut away";

// The rule handed to compact. It keeps the order and always returns a list, never an empty
// optional.
std::optional<std::vector<QByteArray>> withoutCutAway(const JournalFile::Contents& contents) {
    std::vector<QByteArray> kept;
    std::copy_if(contents.entries.begin(), contents.entries.end(), std::back_inserter(kept),
                 [](const QByteArray& entry) { return entry != kCutAway; });
    return kept;
}

std::vector<QByteArray> joined(std::initializer_list<std::vector<QByteArray>> parts) {
    std::vector<QByteArray> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

bool startsWith(const std::vector<QByteArray>& entries, const std::vector<QByteArray>& prefix) {
    // The size check must come first, since this form of std::equal would read past the end of a
    // shorter entries list.
    return entries.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), entries.begin());
}

} // namespace

// Entries appended while a compaction writes its new file reach the old file at once, or wait in
// memory on a full disk; either way they follow what the compaction keeps, in order, and a rewrite
// that fails leaves the old file with every entry. A power loss at any sync leaves a whole journal
// holding a prefix of what was appended, or of what the compaction keeps and what came after it,
// and never takes back an entry (other than one cut away) that an earlier sync had made durable.
TEST(JournalFile, EntriesAppendedWhileACompactionRunsFollowWhatItKeepsInOrder) {
    const std::vector<QByteArray> before{"first", kCutAway, "second", kCutAway};
    const std::vector<QByteArray> kept{"first", "second"};
    const std::vector<QByteArray> meanwhile{"third", "fourth"};
    const std::vector<QByteArray> later{"fifth"};
    const std::vector<QByteArray> appended = joined({before, meanwhile, later});
    const std::vector<QByteArray> compacted = joined({kept, meanwhile, later});
    struct Case {
        const char* what;
        bool full;
        bool failing;
        std::vector<QByteArray> expected;
    };
    const Case cases[] = {
        {"appends written meanwhile", false, false, compacted},
        {"appends waiting meanwhile", true, false, compacted},
        {"a failed rewrite, appends written meanwhile", false, true, appended},
        {"a failed rewrite, appends waiting meanwhile", true, true, appended},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolders folders;
        const QString path = folders.path("storage/journal/impacts");
        const auto files = std::make_shared<HeldFiles>(path);
        {
            const FileLayerInPlace layer(files);
            JournalFile journal(path);
            for (const QByteArray& entry : before)
                ASSERT_TRUE(journal.append(entry));
            journal.compact(withoutCutAway);
            // Without this wait the appends below could run before the rewrite is under way, and
            // the case would not test the overlap.
            ASSERT_TRUE(files->waitUntilHeld());
            files->setFull(c.full);
            for (const QByteArray& entry : meanwhile)
                EXPECT_EQ(journal.append(entry), !c.full);
            // Reading shows only what is in the file: the 4 entries from before when the appends
            // wait, all 6 when they were written.
            EXPECT_EQ(entriesOf(journal), c.full ? before : joined({before, meanwhile}));
            // Space comes back before the release, so that the waiting entries can be written once
            // the compaction goes on or fails.
            files->setFull(false);
            files->release(c.failing);
            journal.settle();
            for (const QByteArray& entry : later)
                EXPECT_TRUE(journal.append(entry));
            EXPECT_EQ(journal.waiting(), 0u);
            journal.settle();
            EXPECT_EQ(entriesOf(journal), c.expected);
        }
        std::vector<QByteArray> durable;
        std::vector<QByteArray> last;
        for (const PowerLossFiles::Durable& point : files->syncPoints()) {
            const auto left = point.find(path);
            // A journal absent at a sync point is parsed as empty bytes, which must give no
            // entries and no damage.
            const JournalFile::Contents contents = JournalFile::parse(left == point.end() ? QByteArray() : left->second);
            EXPECT_TRUE(contents.damage.isEmpty()) << contents.damage.toStdString();
            EXPECT_TRUE(startsWith(appended, contents.entries) || startsWith(compacted, contents.entries));
            std::vector<QByteArray> reached = contents.entries;
            // Dropping the cut-away entries makes states before and after the compaction
            // comparable: "first", "cut away", "second" and the compacted "first", "second" both
            // reduce to the same two entries.
            std::erase(reached, kCutAway);
            EXPECT_TRUE(startsWith(reached, durable)) << "an entry a sync made durable is kept";
            durable = reached;
            last = contents.entries;
        }
        // The state at the last sync must already hold everything, so no entry may be left in the
        // file without a sync.
        EXPECT_EQ(last, c.expected);
    }
}
