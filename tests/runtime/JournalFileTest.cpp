#include "runtime/services/JournalFile.h"
#include "runtime/services/Files.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolders.h"

#include <QFileInfo>

#include <QtEndian>
#include <gtest/gtest.h>

using rt::JournalFile;

namespace {

std::vector<QByteArray> entriesOf(const JournalFile& journal) {
    return journal.read().entries;
}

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

TEST(JournalFile, AnEntryThatCannotBeWrittenWaitsWithTheLaterOnesUntilWritingWorksAgain) {
    TempFolders folders;
    const QString path = folders.path("storage/journal/impacts");
    JournalFile journal(path);
    ASSERT_TRUE(journal.append("first"));
    {
        FileSizeLimit full(QFileInfo(path).size());
        EXPECT_FALSE(journal.append("second"));
        EXPECT_FALSE(journal.append("third"));
        EXPECT_EQ(journal.waiting(), 2u);
        EXPECT_EQ(entriesOf(JournalFile(path)), std::vector<QByteArray>{"first"});
    }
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
        FileSizeLimit full(old.size() / 2);
        EXPECT_FALSE(journal.replace({"new", QByteArray(2000, 'n')}));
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
    longEntry[JournalFile::kMaxEntryBytes] = 'x';
    JournalFile journal(path);
    ASSERT_TRUE(journal.append(longEntry));
    ASSERT_TRUE(journal.append("after"));
    const JournalFile::Contents contents = JournalFile(path).read();
    EXPECT_TRUE(contents.damage.isEmpty()) << contents.damage.toStdString();
    ASSERT_EQ(contents.entries.size(), 2u);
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
    oversized += QByteArray(word, 4) + QByteArray(4, '\0') + huge + whole.mid(secondEntry + 8 + 1000);
    for (const QByteArray& bytes : {flipped, oversized}) {
        const JournalFile::Contents contents = JournalFile::parse(bytes);
        EXPECT_EQ(contents.entries, std::vector<QByteArray>{"first"});
        EXPECT_FALSE(contents.damage.isEmpty());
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
    EXPECT_TRUE(journal.read().entries.empty());
    EXPECT_FALSE(journal.read().damage.isEmpty());
    EXPECT_TRUE(journal.append("mine"));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(entriesOf(journal), std::vector<QByteArray>{"mine"});
    journal.remove();
    EXPECT_EQ(rt::Files::read(outside), victim);
}
