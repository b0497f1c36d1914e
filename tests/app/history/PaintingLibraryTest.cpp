/*
 * Exercises the life of a painting on disk: put away as a document, brought back, copied,
 * duplicated, and swept after an interruption. Each test first lays down a working painting
 * through the fixture, files it with keep, then compares file contents and the documents list with
 * what was written. The calls that touch snapshots are handed their root, while the journal's
 * place in storage is never passed in. Contents are short readable texts, so a mixed-up file shows
 * as a wrong string.
 */
#include "app/history/PaintingLibrary.h"
#include "runtime/render/Raster.h"
#include "runtime/services/Files.h"
#include "support/TempFolders.h"

#include <QDir>
#include <gtest/gtest.h>

using velmora::history::PaintingLibrary;

namespace {

// A working painting of a journal and two snapshot files, in storage and in snapshotRoot.
class PaintingLibraryTest : public ::testing::Test {
protected:
    QString storage(const QString& relative) const { return folders.path("storage/" + relative); }
    QString snapshotRoot() const { return folders.path("snapshots"); }
    QString snapshot(const QString& name) const { return QDir(snapshotRoot()).filePath(name); }

    // The ASSERT macros return only from this function, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void paintWorking(const QByteArray& journal) {
        ASSERT_TRUE(rt::Files::write(storage("journal/impacts"), journal));
        ASSERT_TRUE(rt::Files::write(storage("journal/pictures"), "pictures"));
        // Each file holds its own name, as in "sc/bbbbb pixels", so two swapped snapshots would be
        // noticed.
        for (const char* name : {"sc/aaaaa", "sc/bbbbb"})
            ASSERT_TRUE(rt::Files::write(snapshot(name), QByteArray(name) + " pixels"));
    }
    // With copy false the working files leave their places; with true they stay. The names are
    // relative to snapshotRoot and must match those paintWorking writes.
    std::optional<QString> keep(bool copy) const {
        return PaintingLibrary::keepWorking({"sc/aaaaa", "sc/bbbbb"}, snapshotRoot(), picture, copy);
    }

    TempFolders folders;
    // Width and height differ so that swapping them would fail the size checks on the document.
    rt::Raster picture{60, 90, false, 0xFF336699};
};

TEST_F(PaintingLibraryTest, APaintingPutAwayAndBroughtBackKeepsItsJournalPicturesAndSnapshots) {
    ASSERT_NO_FATAL_FAILURE(paintWorking("strokes of A"));
    const auto id = keep(false);
    ASSERT_TRUE(id);
    EXPECT_FALSE(rt::Files::exists(storage("journal"))) << "the working place is free for the next painting";
    EXPECT_FALSE(rt::Files::exists(snapshot("sc/aaaaa")));
    const auto documents = PaintingLibrary::documents();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].width, 60);
    EXPECT_EQ(documents[0].height, 90);
    EXPECT_TRUE(rt::Files::exists(PaintingLibrary::thumbnailPath(*id)));
    // This relies on keep(false) having emptied the working place, since a journal there makes
    // bringBack refuse.
    ASSERT_TRUE(PaintingLibrary::bringBack(*id, snapshotRoot()));
    EXPECT_EQ(rt::Files::read(storage("journal/impacts")), QByteArray("strokes of A"));
    EXPECT_EQ(rt::Files::read(storage("journal/pictures")), QByteArray("pictures"));
    EXPECT_EQ(rt::Files::read(snapshot("sc/bbbbb")), QByteArray("sc/bbbbb pixels"));
    // Bringing back takes the document out of the library rather than copying it.
    EXPECT_TRUE(PaintingLibrary::documents().empty());
}

TEST_F(PaintingLibraryTest, ADocumentIsNotBroughtBackOverAWorkingJournal) {
    ASSERT_NO_FATAL_FAILURE(paintWorking("strokes of A"));
    const auto id = keep(false);
    // Writes to the same paths that keep(false) just freed; the different text tells which
    // painting's journal survives.
    ASSERT_NO_FATAL_FAILURE(paintWorking("strokes of B"));
    EXPECT_FALSE(PaintingLibrary::bringBack(*id, snapshotRoot()));
    EXPECT_EQ(rt::Files::read(storage("journal/impacts")), QByteArray("strokes of B"));
    // The refused document stays listed, so A is still kept.
    EXPECT_EQ(PaintingLibrary::documents().size(), 1u);
}

TEST_F(PaintingLibraryTest, ACopyAndADuplicateLeaveTheOriginalAndComeFirst) {
    ASSERT_NO_FATAL_FAILURE(paintWorking("strokes of A"));
    const auto copy = keep(true);
    ASSERT_TRUE(copy);
    EXPECT_EQ(rt::Files::read(storage("journal/impacts")), QByteArray("strokes of A"));
    EXPECT_TRUE(rt::Files::exists(snapshot("sc/aaaaa")));
    const auto duplicate = PaintingLibrary::duplicate(*copy);
    ASSERT_TRUE(duplicate);
    const auto documents = PaintingLibrary::documents();
    ASSERT_EQ(documents.size(), 2u);
    // The duplicate was made after the copy, so it stands at index 0.
    EXPECT_EQ(documents[0].id, *duplicate);
    // A document's folder holds the journal and the snapshots under the same relative names as the
    // working painting.
    EXPECT_EQ(rt::Files::read(QDir(PaintingLibrary::documentFolder(*duplicate)).filePath("journal/impacts")),
              QByteArray("strokes of A"));
    EXPECT_EQ(rt::Files::read(QDir(PaintingLibrary::documentFolder(*duplicate)).filePath("sc/aaaaa")),
              QByteArray("sc/aaaaa pixels"));
}

// What a kill leaves halfway: the start sweeps documents without their journal and copies not yet
// renamed, and leaves the working journal and whole documents alone.
TEST_F(PaintingLibraryTest, AStartSweepsWhatAKillLeftHalfwayAndKeepsEveryJournal) {
    ASSERT_NO_FATAL_FAILURE(paintWorking("strokes of A"));
    const auto whole = keep(true);
    ASSERT_TRUE(whole);
    // The third row has its journal in the final place, so looking for a journal alone would spare
    // it; its folder name ends in .part.
    const struct {
        const char* folder;
        const char* file;
    } halfway[] = {
        {"p1-moving", "sc/aaaaa"},              // snapshots moved, the journal not yet
        {"p2-copying", "journal.part/impacts"}, // the journal being copied
        {"p3-dup.part", "journal/impacts"},     // a duplicate not yet renamed
    };
    for (const auto& leftover : halfway)
        ASSERT_TRUE(rt::Files::write(
            QDir(PaintingLibrary::documentFolder(leftover.folder)).filePath(leftover.file), "x"));
    PaintingLibrary::settle();
    // Looks at the folders themselves, since an absence from documents() would not prove that the
    // files are gone.
    for (const auto& leftover : halfway)
        EXPECT_FALSE(rt::Files::exists(PaintingLibrary::documentFolder(leftover.folder))) << leftover.folder;
    ASSERT_EQ(PaintingLibrary::documents().size(), 1u);
    EXPECT_EQ(PaintingLibrary::documents()[0].id, *whole);
    EXPECT_EQ(rt::Files::read(storage("journal/impacts")), QByteArray("strokes of A"));
    EXPECT_GT(PaintingLibrary::bytesUsed(snapshotRoot()), 0);
}

} // namespace
