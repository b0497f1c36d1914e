/*
 * Checks that appended entries come back in order from a later JournalFile on the same path, and
 * that damage costs the entry it hits and those after it, but not the ones before. threeEntries
 * writes a known journal through append and returns its raw bytes; the damage test alters copies
 * of them, writes each back and reads it. read gives the kept entries together with a damage text,
 * which is empty for a sound or absent file.
 */
#include "runtime/services/JournalFile.h"
#include "runtime/services/Files.h"
#include "support/TempFolders.h"

#include <QtEndian>
#include <gtest/gtest.h>

using rt::JournalFile;

namespace {

std::vector<QByteArray> entriesOf(const JournalFile& journal) {
    return journal.read().entries;
}

// The sizes matter: 5 bytes fix where the second entry starts, 1000 leave room to cut or alter a
// payload in its middle, and the empty one must still count as an entry.
const std::vector<QByteArray> kThree{"first", QByteArray(1000, 'b'), QByteArray()};

// A journal file holding the three entries, as its bytes.
QByteArray threeEntries(const QString& path) {
    JournalFile journal(path);
    for (const QByteArray& entry : kThree)
        EXPECT_TRUE(journal.append(entry));
    return *rt::Files::read(path);
}

} // namespace

TEST(JournalFile, EntriesAreReadBackInOrderAlsoAcrossRuns) {
    TempFolders folders;
    const QString path = folders.path("storage/journal/impacts");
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
    EXPECT_TRUE(later.append("again"));
    EXPECT_EQ(entriesOf(later), std::vector<QByteArray>{"again"});
}

TEST(JournalFile, DamageKeepsTheValidPrefixAndTheNextAppendCutsItOff) {
    TempFolders folders;
    const QString path = folders.path("storage/impacts");
    const QByteArray whole = threeEntries(path);
    // Offset of the second entry's header: the file header, then the first entry's header and the
    // 5 bytes of "first".
    const qsizetype secondEntry = JournalFile::kHeaderBytes + JournalFile::kEntryHeaderBytes + 5;
    struct Case {
        const char* what;
        QByteArray bytes;
        std::size_t kept;
    };
    QByteArray flipped = whole;
    flipped[secondEntry + JournalFile::kEntryHeaderBytes + 500] ^= 0x10;
    QByteArray longLength = whole;
    qToBigEndian<quint32>(JournalFile::kMaxEntryBytes + 1, longLength.data() + secondEntry);
    QByteArray otherVersion = whole;
    otherVersion[7] = 2;
    // Chopping one byte cuts into the third entry's header, since its payload is empty, so two
    // entries remain. A flipped bit in the second entry also loses the intact third.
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
        ASSERT_TRUE(journal.append("next")) << c.what;
        auto expected = std::vector<QByteArray>(kThree.begin(), kThree.begin() + c.kept);
        expected.push_back("next");
        const JournalFile::Contents after = JournalFile(path).read();
        EXPECT_EQ(after.entries, expected) << c.what;
        EXPECT_TRUE(after.damage.isEmpty()) << c.what;
    }
}
