/*
 * Puts the journal of filed strokes to the test at three levels: a single filing encoded and
 * decoded, a journal's bytes read back as filings, and whole headless runs that paint, undo, seek
 * and start again. The lower tests build filings by hand, spoil one detail at a time and check
 * that decoding refuses it or that reading stops there. The run tests copy the journal, and where
 * needed the snapshot files, out of one run and put them into the folders of a second before it
 * starts, since the start is what reads them. The time machine is reached through static calls, so
 * it is the running app that they act on.
 */
#include "app/history/BitmapEntryManager.h"
#include "app/history/ImpactJournal.h"
#include "app/history/Journal.h"
#include "app/history/Painting.h"
#include "runtime/codecs/ValueCodec.h"
#include "runtime/services/Files.h"
#include "runtime/services/JournalFile.h"

#include "app/HeadlessVelmora.h"
#include "app/userinterface/UI.h"
#include "app/userinterface/dialogs/UIDialog.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolders.h"

#include <QFileInfo>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <tuple>

#include <gtest/gtest.h>

using velmora::history::ImpactJournal;
using velmora::history::NewTimeMachine;

namespace {

// Builds a filing that decodes without complaint, which other tests then spoil in one place. With
// start 10 it has position 9.5, a release at 17, a head record at time 10 as points[0], and drawn
// points at 11, 12 and 13 as points[1] to points[3]. Tests index into this layout, so a change
// here moves what they spoil.
ImpactJournal::Filing pencilFiling(double start, std::optional<NewTimeMachine::Snapshot> snapshot = {}) {
    ImpactJournal::Filing filing{"pencil", "PencilTool", start - 0.5, std::move(snapshot), {}, {}, {}};
    filing.release = velmora::history::ToolEntry::Step{start + 7, 4};
    // 0.1 + 0.2 is not the double 0.3, and the -1.0 / 3 below has no finite decimal form. An
    // encoding that rounded its numbers would therefore fail the exact comparison in expectSame.
    filing.points.push_back(rt::Record{{"h", 1}, {"t", start}, {"color", 0x3366CC}, {"size", 0.1 + 0.2}});
    for (int i = 1; i <= 3; ++i)
        filing.points.push_back(
            rt::Record{{"p", rt::Record{{"x", 10.125 * i}, {"y", -1.0 / 3}}}, {"t", start + i}});
    return filing;
}

// Leaves out snapshotChecksum and midStroke, so a test about those has to compare them itself.
// Numbers are compared exactly, with no tolerance.
void expectSame(const ImpactJournal::Filing& a, const ImpactJournal::Filing& b) {
    EXPECT_EQ(a.toolKind, b.toolKind);
    EXPECT_EQ(a.toolName, b.toolName);
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.snapshot, b.snapshot);
    EXPECT_EQ(a.release, b.release);
    EXPECT_EQ(a.points, b.points);
}

// Writes the filings through a real journal file and returns its bytes, headers and checksums
// included. The path should be a fresh one, because the filings are appended to what is there.
QByteArray journalOf(const std::vector<ImpactJournal::Filing>& filings, const QString& path) {
    rt::JournalFile journal(path);
    for (const auto& filing : filings)
        EXPECT_TRUE(journal.append(ImpactJournal::encode(filing)));
    // Entries that can be read back imply that the file exists, so the dereference is reached with
    // a value. With no filings the result is an empty array.
    return journal.read().entries.empty() ? QByteArray() : *rt::Files::read(path);
}

} // namespace

// One filing has no snapshot and one has, so a missing snapshot must come back as missing and not
// as an empty one.
TEST(ImpactJournal, AFilingComesBackExactly) {
    const auto filings = {pencilFiling(10), pencilFiling(1000, NewTimeMachine::Snapshot{"ab3De", 1003})};
    for (const auto& filing : filings) {
        const auto back = ImpactJournal::decode(ImpactJournal::encode(filing));
        ASSERT_TRUE(back);
        expectSame(*back, filing);
    }
}

// Reading stops at the first bad entry and gives back what came before it, so the number kept
// tells where the damage was noticed.
TEST(ImpactJournal, ADamagedJournalGivesBackItsValidPrefix) {
    TempFolders folders;
    const QString path = folders.path("storage/impacts");
    const std::vector<ImpactJournal::Filing> three{pencilFiling(10), pencilFiling(20), pencilFiling(30)};
    const QByteArray whole = journalOf(three, path);
    QByteArray flipped = whole;
    // The flipped bit lies 20 bytes before the end, inside the third entry, so its checksum no
    // longer holds and the two entries before it remain.
    flipped[flipped.size() - 20] ^= 0x01;
    // An entry whose checksum holds but which is no filing ends the journal there as well.
    rt::JournalFile::Contents contents = rt::JournalFile::parse(whole);
    QByteArray notAFiling = whole;
    // Takes off the third entry whole, its contents and its header, so that the file ends cleanly
    // behind the second. The entry appended next is then the sole reason for reading to stop at
    // two.
    notAFiling.chop(contents.entries.back().size() + rt::JournalFile::kEntryHeaderBytes);
    ASSERT_TRUE(rt::Files::write(path, notAFiling));
    // Going through JournalFile gives the text a proper header and checksum; the entry fails
    // later, when it is decoded as a filing.
    rt::JournalFile(path).append("not a filing");
    notAFiling = *rt::Files::read(path);
    // The second number is how many of the three filings must survive. Cutting 3 bytes off the end
    // costs the last entry, while 6 bytes or none at all hold no complete entry and must give an
    // empty list, not a failure.
    const std::pair<QByteArray, std::size_t> cases[] = {{whole, 3},      {whole.chopped(3), 2}, {flipped, 2},
                                                        {notAFiling, 2}, {whole.left(6), 0},    {{}, 0}};
    for (const auto& [bytes, kept] : cases) {
        const auto filings = ImpactJournal::filingsOf(bytes);
        ASSERT_EQ(filings.size(), kept);
        for (std::size_t i = 0; i < kept; ++i)
            expectSame(filings[i], three[i]);
    }
}

TEST(ImpactJournal, FilingsWithoutTheirPartsAreRefused) {
    // The parts are removed from the decoded record because a Filing has a member for each of them
    // and could not be encoded without one.
    const auto whole = rt::ValueCodec::decode(ImpactJournal::encode(pencilFiling(10)))->record();
    for (const char* field : {"kind", "name", "at", "points"}) {
        // A fresh deep copy per field keeps every case down to one missing part; removing from a
        // shared record would let the first removal decide the later cases too.
        rt::Record without = whole->deepCopy();
        without.remove(field);
        EXPECT_FALSE(ImpactJournal::decode(rt::ValueCodec::encode(without))) << field;
    }
    // A point needs a time even if its other fields are fine, and a filing needs at least one
    // point: the two cases here have a list under "points", so its mere presence is not enough.
    rt::Record pointWithoutTime = whole->deepCopy();
    pointWithoutTime.set("points", rt::List{rt::Record{{"h", 1}}});
    EXPECT_FALSE(ImpactJournal::decode(rt::ValueCodec::encode(pointWithoutTime)));
    rt::Record noPoints = whole->deepCopy();
    noPoints.set("points", rt::List{});
    EXPECT_FALSE(ImpactJournal::decode(rt::ValueCodec::encode(noPoints)));
}

TEST(ImpactJournal, EveryFiledStrokeIsJournalledAndAClearEndsTheJournal) {
    velmora::testing::HeadlessVelmora app;
    ASSERT_NO_FATAL_FAILURE(app.start());
    // Reads the file anew on every call, so each check sees what is on disk at that moment. A
    // missing journal counts as no filings.
    const auto filed = [] {
        const auto bytes = rt::Files::read(ImpactJournal::path());
        return bytes ? ImpactJournal::filingsOf(*bytes) : std::vector<ImpactJournal::Filing>{};
    };
    app.stroke({{40, 40}, {120, 80}, {200, 60}});
    app.stroke({{60, 200}, {90, 260}});
    ASSERT_EQ(filed().size(), 2u);
    EXPECT_EQ(filed()[1].toolName, "PencilTool");
    // The last entry of the last cell of the time index is the stroke filed last, so the journal
    // is held against the points the time machine itself keeps.
    EXPECT_EQ(filed()[1].points,
              velmora::history::NewTimeMachine::cells().rbegin()->second.back()->entryPoints());
    app.controller->dispatchEvent(velmora::events::AdvancedEvent(velmora::Velmora::CLEAR_DOCUMENT));
    EXPECT_FALSE(rt::Files::exists(ImpactJournal::path()));
    // A count of 1 and not 3 shows that the strokes from before the clear do not come back with
    // the new journal.
    app.stroke({{40, 40}, {120, 80}});
    EXPECT_EQ(filed().size(), 1u) << "a new journal begins";
}

TEST(ImpactJournal, FilingsWithNumbersOutOfRangeOrForeignSnapshotIdsAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each function spoils one value of an otherwise valid filing, so a refusal can be put down to
    // that value. The indices follow pencilFiling: points[0] is the head with size and colour, the
    // later ones have a position.
    const std::pair<const char*, std::function<void(ImpactJournal::Filing&)>> cases[] = {
        {"a path as snapshot id", [](auto& f) { f.snapshot = NewTimeMachine::Snapshot{"../../victim", 20}; }},
        {"a short snapshot id", [](auto& f) { f.snapshot = NewTimeMachine::Snapshot{"ab/D", 20}; }},
        {"a snapshot time past any run", [](auto& f) { f.snapshot = NewTimeMachine::Snapshot{"ab3De", 1e9}; }},
        {"a time past any run", [](auto& f) { f.points[1].set("t", 1e9); }},
        {"a time not a number", [nan](auto& f) { f.points[2].set("t", nan); }},
        {"a negative time", [](auto& f) { f.points[0].set("t", -5); }},
        {"an infinite size", [inf](auto& f) { f.points[0].set("size", inf); }},
        {"a huge colour", [](auto& f) { f.points[0].set("color", 1e300); }},
        {"a negative colour", [](auto& f) { f.points[0].set("color", -1); }},
        {"an angle past any int", [](auto& f) { f.points[2].set("r", 3e9); }},
        {"a position far off the canvas", [](auto& f) { f.points[1].set("p", rt::Record{{"x", 3e9}, {"y", 1}}); }},
        {"a coordinate not a number", [nan](auto& f) { f.points[1].set("p", rt::Record{{"x", 1}, {"y", nan}}); }},
        {"a filing position not a number", [nan](auto& f) { f.position = nan; }},
        {"an infinite filing position", [inf](auto& f) { f.position = -inf; }},
    };
    for (const auto& [what, spoil] : cases) {
        ImpactJournal::Filing filing = pencilFiling(10);
        spoil(filing);
        EXPECT_FALSE(ImpactJournal::decode(ImpactJournal::encode(filing))) << what;
    }
    // The counterpart to the refusals: a well-formed id with a time in range is accepted. The
    // checksum has its top bit set, so it would come back changed if it passed through a signed
    // 32-bit number on the way.
    ImpactJournal::Filing summed = pencilFiling(10, NewTimeMachine::Snapshot{"ab3De", 20});
    summed.snapshotChecksum = 0xFEDCBA98u;
    const auto back = ImpactJournal::decode(ImpactJournal::encode(summed));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->snapshotChecksum, summed.snapshotChecksum);
}

// What the interface can set reaches the journal; a field of a tool's records past what its option
// can give (a brush of a million, the largest text and more) makes the filing invalid.
TEST(ImpactJournal, EachToolsFieldsKeepToTheRangesItsOptionsGive) {
    struct Case {
        const char* kind;
        const char* name;
        const char* field;
        double value;
        bool kept;
    };
    // Most rows come in pairs on either side of a limit: a brush's r is kept at 17 and refused at
    // 18, a text's size is kept at 106 and refused at 107. When an option's range changes, the
    // rows for that tool have to follow.
    const Case cases[] = {
        {"pencil", "PencilTool", "size", 1, true},          {"pencil", "PencilTool", "size", 1.5, false},
        {"pencil", "PencilTool", "intensity", 0.005, true}, {"pencil", "PencilTool", "intensity", 0, false},
        {"brush", "BrushTool", "size", 1, true},            {"brush", "BrushTool", "size", 1e6, false},
        {"brush", "BrushTool", "r", 17, true},              {"brush", "BrushTool", "r", 18, false},
        {"eraser", "EraserTool", "size", 0.005, true},      {"eraser", "EraserTool", "size", -3, false},
        {"material", "MaterialTool", "size", 10, true},     {"material", "MaterialTool", "size", 11, false},
        {"text", "TextTool", "size", 106, true},            {"text", "TextTool", "size", 6.5, true},
        {"text", "TextTool", "size", 107, false},           {"text", "TextTool", "intensity", 2, false},
    };
    for (const Case& c : cases) {
        // The field is set once in the head and once in a drawn point, since a value out of range
        // must be refused wherever in the filing it stands.
        for (const std::size_t record : {std::size_t(0), std::size_t(2)}) {
            ImpactJournal::Filing filing = pencilFiling(10);
            filing.toolKind = c.kind;
            filing.toolName = c.name;
            // The head needs a size that suits the tool before the field under test is set.
            // Otherwise a row that expects the filing to be kept, such as a text of 6.5 in record
            // 2, could fail because of the pencil's size in the head.
            filing.points[0].set("size", c.kind == QLatin1String("text") ? 56 : 0.5);
            filing.points[record].set(c.field, c.value);
            EXPECT_EQ(ImpactJournal::decode(ImpactJournal::encode(filing)).has_value(), c.kept)
                << c.kind << " " << c.field << " " << c.value << " in record " << record;
        }
    }

    // The second half comes from the other side: strokes painted with real options at both ends of
    // their range must be accepted. A limit set too tight in the decoder would lose a user's
    // strokes, and the table alone would not show it.
    velmora::testing::HeadlessVelmora app;
    ASSERT_NO_FATAL_FAILURE(app.start());
    int strokes = 0;
    for (const char* tool : {"pencil", "brush", "eraser", "material"}) {
        app.controller->selectToolById(QString::fromLatin1(tool));
        // Of the four tools, the brush and the eraser are given a brush, and 17 is the highest r
        // that the table above keeps for the brush.
        if (QLatin1String(tool) != QLatin1String("pencil") && QLatin1String(tool) != QLatin1String("material"))
            app.chooseBrush(17);
        for (const double option : {0.005, 1.0}) {
            auto& options = app.controller->activeToolClass()->optionsHolder();
            options.set("size", option);
            options.set("intensity", option);
            // The running count shifts the path, so no two strokes are alike: the first starts at
            // x 40, the eighth at 40 + 20 * 7 = 180.
            app.stroke({{40.0 + 20 * strokes, 40}, {120, 80.0 + 10 * strokes}, {200, 60}});
            ++strokes;
        }
    }
    const auto bytes = rt::Files::read(ImpactJournal::path());
    ASSERT_TRUE(bytes);
    // Four tools with two option values make eight strokes. The first count is of entries with a
    // sound checksum, the second of those that decode as filings; if they differ, a stroke was
    // written that the reader refuses.
    EXPECT_EQ(rt::JournalFile::parse(*bytes).entries.size(), std::size_t(strokes));
    EXPECT_EQ(ImpactJournal::filingsOf(*bytes).size(), std::size_t(strokes));
}

namespace {

// Gives an empty list for a missing file, so a test that finds too few strokes fails on its count
// and not on a dereference.
std::vector<ImpactJournal::Filing> journalled(const QString& path) {
    const auto bytes = rt::Files::read(path);
    return bytes ? ImpactJournal::filingsOf(*bytes) : std::vector<ImpactJournal::Filing>{};
}

// Numbering starts at 0 on each call, so two calls in one run paint the same paths again. Strokes
// from different calls are told apart by their times, not their shapes.
void paintStrokes(velmora::testing::HeadlessVelmora& app, int count) {
    for (int i = 0; i < count; ++i)
        app.stroke({{40.0 + 30 * i, 40}, {120, 80.0 + 20 * i}, {200, 60}});
}

// The journal a run leaves after painting that many strokes.
QByteArray journalAfter(int strokes) {
    // The run ends with this function, but the bytes are read before it is torn down. A failed
    // start does not stop the caller by itself, which is why callers first assert that the result
    // is not empty.
    velmora::testing::HeadlessVelmora first;
    first.start();
    paintStrokes(first, strokes);
    return rt::Files::read(ImpactJournal::path()).value_or(QByteArray());
}

} // namespace

TEST(ImpactJournal, StrokesFiledWhileTheDiskIsFullAreJournalledInOrderOnceItHasRoom) {
    velmora::testing::HeadlessVelmora app;
    ASSERT_NO_FATAL_FAILURE(app.start());
    paintStrokes(app, 2);
    {
        // The limit is the journal's present size, so the file cannot grow by a single byte. The
        // limit ends with the block, and the stroke after it finds room again.
        FileSizeLimit full(QFileInfo(ImpactJournal::path()).size());
        paintStrokes(app, 2);
        EXPECT_EQ(journalled(ImpactJournal::path()).size(), 2u);
    }
    // One more stroke is enough to bring in the two that were held back: 2 written before, 2
    // waiting and 1 new make 5.
    paintStrokes(app, 1);
    const auto filings = journalled(ImpactJournal::path());
    ASSERT_EQ(filings.size(), 5u);
    // Start times must rise strictly, which rules out both a late stroke written ahead of a
    // waiting one and a stroke written twice.
    for (std::size_t i = 1; i < filings.size(); ++i)
        EXPECT_LT(filings[i - 1].points.front().get("t").toNumber(), filings[i].points.front().get("t").toNumber());
    EXPECT_EQ(filings.back().points, velmora::history::NewTimeMachine::cells().rbegin()->second.back()->entryPoints());
}

// The start writes a damaged journal again; a write cut short (a kill, a full disk) keeps the old one.
TEST(ImpactJournal, AStartThatCannotWriteTheJournalAgainKeepsTheOldOne) {
    const QByteArray painted = journalAfter(4);
    ASSERT_FALSE(painted.isEmpty());
    velmora::testing::HeadlessVelmora app;
    const QString path = app.path("storage/journal/impacts");
    ASSERT_TRUE(rt::Files::write(path, painted));
    // The extra entry has a valid checksum but is no filing, which makes the journal a damaged one
    // that the start wants to write again.
    rt::JournalFile(path).append("not a filing");
    {
        // Half the old size is too little for the four strokes, so the rewrite fails partway.
        // Finding four filings afterwards means that the old file was not touched before the new
        // one was complete.
        FileSizeLimit full(painted.size() / 2);
        ASSERT_NO_FATAL_FAILURE(app.start());
        EXPECT_EQ(journalled(path).size(), 4u);
    }
    EXPECT_EQ(journalled(path).size(), 4u);
    // The next stroke arrives with room on the disk. Five entries and no damage mean that the bad
    // entry is gone and the new stroke did not land behind it, where a reader would never get to
    // it.
    paintStrokes(app, 1);
    const rt::JournalFile::Contents contents = rt::JournalFile(path).read();
    EXPECT_EQ(contents.entries.size(), 5u);
    EXPECT_TRUE(contents.damage.isEmpty());
    EXPECT_EQ(journalled(path).size(), 5u);
}

namespace {

// The headers of the dialogs on the interface's stack, in order.
std::vector<QString> notices() {
    // The dialogs are read but not closed, so a notice stays in the list for the rest of a test
    // and a repeated one would show up twice.
    std::vector<QString> headers;
    for (const auto& dialog : velmora::userinterface::UI::instance()->stack())
        headers.push_back(dialog->header());
    return headers;
}

// Both texts are compared word for word with the dialogs' headers, so a change of wording in the
// interface has to be made here as well.
const QString kLost = "Storage is full: this painting is not kept.";
const QString kAgain = "This painting is kept again.";

} // namespace

TEST(ImpactJournal, TheUserHearsOnceWhenThePaintingCannotBeKeptAndOnceWhenItIsKeptAgain) {
    velmora::testing::HeadlessVelmora app;
    ASSERT_NO_FATAL_FAILURE(app.start());
    paintStrokes(app, 1);
    EXPECT_TRUE(notices().empty());
    {
        FileSizeLimit full(QFileInfo(ImpactJournal::path()).size());
        // Two strokes fail to be written, yet one notice is expected: the user is told about the
        // change of state, not about each stroke. The same holds for the two strokes painted once
        // there is room.
        paintStrokes(app, 2);
        EXPECT_EQ(notices(), std::vector<QString>{kLost});
    }
    paintStrokes(app, 2);
    EXPECT_EQ(notices(), (std::vector<QString>{kLost, kAgain}));
}

TEST(ImpactJournal, ADamagedJournalSaysHowManyStrokesCameBack) {
    const QByteArray painted = journalAfter(3);
    ASSERT_FALSE(painted.isEmpty());
    // The undamaged pass makes sure that an ordinary start says nothing. In the damaged one a byte
    // 30 from the end is inverted, which spoils the third entry and leaves 2 of the 3 strokes.
    for (const bool damaged : {false, true}) {
        velmora::testing::HeadlessVelmora app;
        QByteArray bytes = painted;
        if (damaged)
            bytes[bytes.size() - 30] = char(~bytes[bytes.size() - 30]);
        ASSERT_TRUE(rt::Files::write(app.path("storage/journal/impacts"), bytes));
        ASSERT_NO_FATAL_FAILURE(app.start());
        EXPECT_EQ(notices(), damaged ? std::vector<QString>{"Strokes back from a damaged painting: 2"}
                                     : std::vector<QString>{});
    }
}

// Strokes that were undone and painted over are reached by nothing: the next start leaves them out
// of the journal, and the painting, its undo position and its redo come back the same.
TEST(ImpactJournal, StrokesUndoneAndPaintedOverLeaveTheJournalAtTheNextStart) {
    QByteArray painted;
    QImage shown, redone;
    {
        velmora::testing::HeadlessVelmora first;
        ASSERT_NO_FATAL_FAILURE(first.start());
        paintStrokes(first, 1);
        // Each stroke is undone and the next one painted in its place, so the first five are out
        // of reach of both undo and redo. The sixth is undone as well but can still be redone.
        for (int cycle = 0; cycle < 6; ++cycle) {
            first.stroke({{60, 200.0 + 10 * cycle}, {300, 220}, {200, 300.0 - 10 * cycle}});
            NewTimeMachine::undo();
        }
        // copy() takes the pixels as they are now; the redo and undo that follow would otherwise
        // alter the picture kept for comparison.
        shown = first.canvas().image().copy();
        NewTimeMachine::redo();
        redone = first.canvas().image().copy();
        // Steps back again so that the journal ends with the sixth stroke undone, the state the
        // second run has to come up in.
        NewTimeMachine::undo();
        painted = *rt::Files::read(ImpactJournal::path());
    }
    // One stroke and six cycles make 7 filings, so the first run had not yet dropped anything by
    // itself. The check after it makes sure that the redo is visible, without which comparing it
    // later would prove nothing.
    ASSERT_EQ(ImpactJournal::filingsOf(painted).size(), 7u);
    ASSERT_NE(shown, redone);
    velmora::testing::HeadlessVelmora app;
    ASSERT_TRUE(rt::Files::write(app.path("storage/journal/impacts"), painted));
    ASSERT_NO_FATAL_FAILURE(app.start());
    const rt::JournalFile::Contents contents = rt::JournalFile(ImpactJournal::path()).read();
    EXPECT_EQ(contents.entries.size(), 3u) << "the first stroke, the last one, and the undo";
    // The undo is an entry of the journal but no filing, hence 3 entries above and 2 filings here.
    EXPECT_EQ(journalled(ImpactJournal::path()).size(), 2u);
    EXPECT_LT(rt::Files::read(ImpactJournal::path())->size(), painted.size() / 2);
    EXPECT_EQ(app.canvas().image(), shown);
    NewTimeMachine::redo();
    EXPECT_EQ(app.canvas().image(), redone);
    EXPECT_TRUE(notices().empty());
}

// Within one run: once the journal has grown by kCompactAfter entries it is written again, without
// the strokes undone and painted over and without the moves before the last; undo still reaches
// the first stroke.
TEST(ImpactJournal, AJournalThatGrowsInARunIsWrittenAgainWithWhatUndoReaches) {
    velmora::testing::HeadlessVelmora app;
    ASSERT_NO_FATAL_FAILURE(app.start());
    const QImage blank = app.canvas().image().copy();
    app.stroke({{40, 40}, {120, 80}, {200, 60}});
    const QImage first = app.canvas().image().copy();
    // This stroke is undone and then painted over by the next, so the rewrite has to drop it:
    // three strokes are painted, and two must be left in the journal.
    app.stroke({{60, 200}, {300, 220}});
    NewTimeMachine::undo();
    app.stroke({{80, 300}, {200, 360}});
    const QImage painted = app.canvas().image().copy();
    // One turn makes two moves, an undo and a redo, which is why the count goes up by 2. Every
    // turn ends where it began, so the canvas must still equal the picture taken before the loop.
    for (std::size_t move = 0; move < velmora::history::Journal::kCompactAfter; move += 2) {
        NewTimeMachine::undo();
        NewTimeMachine::redo();
    }
    velmora::history::Painting::current().journal().settle();
    const rt::JournalFile::Contents contents = rt::JournalFile(ImpactJournal::path()).read();
    EXPECT_LT(contents.entries.size(), 8u) << "two strokes and the moves since the journal was written again";
    EXPECT_EQ(journalled(ImpactJournal::path()).size(), 2u);
    EXPECT_EQ(app.canvas().image(), painted);
    // Fewer entries would be worth little if the history were cut with them, so undo is followed
    // all the way back, through the first stroke to the blank canvas.
    NewTimeMachine::undo();
    EXPECT_EQ(app.canvas().image(), first);
    NewTimeMachine::undo();
    EXPECT_EQ(app.canvas().image(), blank);
}

// The snapshots taken while strokes were drawn ride with the next filing, checksums and all; one of
// a form no run writes makes the filing invalid, as the filing's own snapshot does.
TEST(ImpactJournal, SnapshotsTakenWhileDrawingComeBackAndForeignOnesAreRefused) {
    ImpactJournal::Filing filing = pencilFiling(10, NewTimeMachine::Snapshot{"ab3De", 20});
    // One snapshot has a checksum and the other has none, so both forms must survive the round
    // trip, and in this order.
    filing.midStroke = {{{"Zq9x1", 12.5}, 0x01234567u}, {{"k2k2k", 15.5}, std::nullopt}};
    const auto back = ImpactJournal::decode(ImpactJournal::encode(filing));
    ASSERT_TRUE(back);
    expectSame(*back, filing);
    // expectSame does not look at midStroke, so the list is compared here.
    ASSERT_EQ(back->midStroke.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back->midStroke[i].snapshot, filing.midStroke[i].snapshot);
        EXPECT_EQ(back->midStroke[i].checksum, filing.midStroke[i].checksum);
    }
    const std::pair<const char*, NewTimeMachine::Snapshot> foreign[] = {
        {"a path as id", {"../../victim", 12}},
        {"a short id", {"ab/D", 12}},
        {"a time past any run", {"ab3De", 1e9}},
        {"a negative time", {"ab3De", -1}},
        {"a time not a number", {"ab3De", std::numeric_limits<double>::quiet_NaN()}},
    };
    // The bad snapshot is added behind two good ones and must still make the whole filing invalid;
    // it is not just skipped.
    for (const auto& [what, snapshot] : foreign) {
        ImpactJournal::Filing spoilt = filing;
        spoilt.midStroke.push_back({snapshot, std::nullopt});
        EXPECT_FALSE(ImpactJournal::decode(ImpactJournal::encode(spoilt))) << what;
    }
    // Id and time are acceptable in themselves, so what is refused is the shape. The record is
    // edited directly because a Filing's member could not hold anything but a list.
    rt::Record notAList = rt::ValueCodec::decode(ImpactJournal::encode(filing))->record()->deepCopy();
    notAList.set("mid", rt::Record{{"id", "ab3De"}, {"time", 12}});
    EXPECT_FALSE(ImpactJournal::decode(rt::ValueCodec::encode(notAList))) << "a record for the list";
}

// A patch names its base and its place; its size comes from its file. A base or a place of a form
// no run writes makes the filing invalid. A patch whose base no earlier snapshot of the journal is,
// or is a patch itself, goes as the journal is read, and its filing stays.
TEST(ImpactJournal, APatchComesBackWithItsBaseAndPlaceAndForeignOnesAreRefused) {
    using Snapshot = NewTimeMachine::Snapshot;
    const ImpactJournal::Filing first = pencilFiling(10, Snapshot{"ab3De", 20});
    // The rectangle's width and height are 0 because the journal carries the place alone. With a
    // real size here the decoded snapshot would not compare equal.
    ImpactJournal::Filing second = pencilFiling(100, Snapshot{"Zq9x1", 110, "ab3De", QRect(3, 4, 0, 0)});
    second.midStroke = {{Snapshot{"k2k2k", 105.5, "ab3De", QRect(0, 7, 0, 0)}, 5u}};
    second.snapshotChecksum = 9u;
    const auto back = ImpactJournal::decode(ImpactJournal::encode(second));
    ASSERT_TRUE(back);
    expectSame(*back, second);
    EXPECT_EQ(back->midStroke.at(0).snapshot, second.midStroke[0].snapshot);

    // Each row overwrites one field of the filing's own snapshot record. "Zq9x1" is that
    // snapshot's id, so as a base it would make the patch rest on itself.
    const std::tuple<const char*, const char*, rt::Value> foreign[] = {
        {"a base of another form", "base", "../../victim"},
        {"a base that is no text", "base", 12},
        {"the patch as its own base", "base", "Zq9x1"},
        {"a place left of any canvas", "x", -1},
        {"a place between pixels", "y", 2.5},
        {"a place past any canvas", "x", 1e9},
        {"a place not a number", "y", std::numeric_limits<double>::quiet_NaN()},
        {"a place of text", "x", "3"},
        {"no place", "y", rt::Value()},
    };
    const rt::Record whole = rt::ValueCodec::decode(ImpactJournal::encode(second))->record()->deepCopy();
    for (const auto& [what, field, value] : foreign) {
        rt::Record spoilt = whole.deepCopy();
        // The nested record is copied, changed and put back, which leaves the filing used for the
        // other rows as it was.
        rt::Record snapshot = spoilt.get("snapshot").record()->deepCopy();
        snapshot.set(field, value);
        spoilt.set("snapshot", snapshot);
        EXPECT_FALSE(ImpactJournal::decode(rt::ValueCodec::encode(spoilt))) << what;
    }

    // The whole snapshot ab3De has time 20. A patch over it at 110 is kept, while one at 15 would
    // need a base that is taken later. k2k2k exists too, but is itself a patch, taken while the
    // second filing was drawn.
    const struct {
        const char* what;
        Snapshot patch;
        bool kept;
    } bases[] = {
        {"over a whole snapshot filed before", {"Zq9x1", 110, "ab3De", QRect(3, 4, 0, 0)}, true},
        {"over a snapshot no filing names", {"Zq9x1", 110, "Yy7y7", QRect(3, 4, 0, 0)}, false},
        {"over a later snapshot", {"Zq9x1", 15, "ab3De", QRect(3, 4, 0, 0)}, false},
        {"over a patch", {"Zq9x1", 110, "k2k2k", QRect(3, 4, 0, 0)}, false},
    };
    const TempFolders folders;
    for (const auto& [what, patch, kept] : bases) {
        ImpactJournal::Filing filing = second;
        filing.snapshot = patch;
        // A path per case, since journalOf appends and would otherwise add to the journal of the
        // case before.
        const QString path = folders.path(QString("journal ") + what);
        const auto filings = ImpactJournal::filingsOf(journalOf({first, filing}, path));
        ASSERT_EQ(filings.size(), 2u) << what;
        // The patch taken while drawing rests on ab3De in every case and must stay. The filing's
        // own snapshot and its checksum go together, so no checksum is left without the snapshot
        // it belongs to.
        EXPECT_EQ(filings[1].midStroke.size(), 1u) << what;
        EXPECT_EQ(filings[1].snapshot.has_value(), kept) << what;
        EXPECT_EQ(filings[1].snapshotChecksum.has_value(), kept) << what;
    }
}

// A filing cut away whole goes at compaction; the snapshots taken while it was drawn may still
// stand for the time line, so the next filing kept names them.
TEST(ImpactJournal, AFilingDroppedAsUnreachableLeavesItsSnapshotsToTheNextOne) {
    ImpactJournal::Kept kept;
    kept.filings = {pencilFiling(10), pencilFiling(100), pencilFiling(300)};
    kept.filings[1].midStroke = {{{"Zq9x1", 40.5}, 7u}};
    // The third filing was made from position 99, behind the first stroke's last point at 13 and
    // ahead of the second's start at 100. The second is therefore cut away whole, while its
    // snapshot at 40.5 still lies before the cut.
    kept.filings[2].position = 99;
    kept.filings[2].midStroke = {{{"k2k2k", 320.5}, std::nullopt}};
    ASSERT_EQ(ImpactJournal::dropUnreachable(kept), 1u);
    ASSERT_EQ(kept.filings.size(), 2u);
    // The former third filing now has the inherited snapshot first and its own second, which keeps
    // the times rising: 40.5, then 320.5.
    ASSERT_EQ(kept.filings[1].midStroke.size(), 2u);
    EXPECT_EQ(kept.filings[1].midStroke[0].snapshot.id, "Zq9x1");
    EXPECT_EQ(kept.filings[1].midStroke[0].checksum, 7u);
    EXPECT_EQ(kept.filings[1].midStroke[1].snapshot.id, "k2k2k");
}

// A journal of a run from before snapshots were taken while drawing: its strokes come back, with
// their snapshots' files gone, from the strokes alone.
TEST(ImpactJournal, AJournalWrittenBeforeSnapshotsWhileDrawingStillComesBack) {
    const auto bytes = rt::Files::read(QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/journal_without_midstroke.bin"));
    ASSERT_TRUE(bytes);
    const auto filings = ImpactJournal::filingsOf(*bytes);
    ASSERT_FALSE(filings.empty());
    for (const auto& filing : filings)
        EXPECT_TRUE(filing.midStroke.empty());
    velmora::testing::HeadlessVelmora app;
    // The journal is put in place without any snapshot files, so the picture has to be drawn from
    // the strokes.
    ASSERT_TRUE(rt::Files::write(app.path("storage/journal/impacts"), *bytes));
    ASSERT_NO_FATAL_FAILURE(app.start());
    EXPECT_EQ(velmora::testing::filedStrokes().size(), filings.size());
    // The content is not known here, so the test asks just that the canvas is not plain white,
    // which it would be if the strokes were filed but not drawn.
    rt::Raster blank(app.canvas().width(), app.canvas().height(), false);
    blank.fill(0xFFFFFFFF);
    EXPECT_FALSE(app.canvas().equals(blank));
}

namespace {

// The files of the storage folder's snapshot folder, by name.
std::map<QString, QByteArray> snapshotFilesIn(const QString& storage) {
    std::map<QString, QByteArray> files;
    for (const QString& name : rt::Files::list(storage + "/sc"))
        files[name] = *rt::Files::read(storage + "/sc/" + name);
    return files;
}

// What the first run of a restart left: its journal and snapshot files, its snapshots, what a seek to
// just after each but the base showed, and its end.
struct FirstRun {
    QByteArray journal;
    std::map<QString, QByteArray> files;
    std::vector<NewTimeMachine::Snapshot> snapshots;
    std::vector<std::pair<double, QImage>> seen;
    QImage end;
};

// A long fur scribble, which takes snapshots while it is drawn, and a short stroke.
void scribbleAndSeek(FirstRun& run) {
    // Results go out through the reference because the ASSERT macros need a function that returns
    // void. Callers wrap the call in ASSERT_NO_FATAL_FAILURE, as a failed assertion leaves this
    // function but not the test.
    velmora::testing::HeadlessVelmora first;
    ASSERT_NO_FATAL_FAILURE(first.start());
    first.controller->selectToolById(QStringLiteral("material"));
    first.chooseMaterial(QStringLiteral("fur"));
    first.stroke(velmora::testing::HeadlessVelmora::denseScribble({200, 300}, 50, 160));
    first.stroke({{60, 100}, {90, 110}, {120, 100}});
    // The end picture and the list of snapshots are taken before the seeks below move the canvas.
    run.end = first.canvas().image().copy();
    run.snapshots = NewTimeMachine::snapshots();
    const double finish = NewTimeMachine::globalBounds()->finish;
    for (const auto& snapshot : run.snapshots) {
        if (snapshot.time == 0)
            continue;
        // setProgress takes a fraction of the whole time line, hence the division. A snapshot at
        // time 60 is looked at from 63: close enough that it is the one to restore, with a little
        // left to draw on top.
        NewTimeMachine::setProgress((snapshot.time + 3) / finish);
        run.seen.emplace_back(snapshot.time + 3, first.canvas().image().copy());
    }
    // Goes back to the end before the journal is read, so that the next start is expected to show
    // run.end.
    NewTimeMachine::setProgress(1);
    // The pending snapshot writes have to be finished before the folder is listed, or the second
    // run could be given fewer files than its journal names.
    velmora::history::BitmapEntryManager::finishWrites();
    run.journal = *rt::Files::read(ImpactJournal::path());
    run.files = snapshotFilesIn(first.path("storage"));
}

// Starts app on the journal and the snapshot files the first run left.
void startAfter(velmora::testing::HeadlessVelmora& app, const FirstRun& run) {
    // Journal and snapshot files must be in place before start(), which is when the journal is
    // read.
    ASSERT_TRUE(rt::Files::write(app.path("storage/journal/impacts"), run.journal));
    for (const auto& [name, bytes] : run.files)
        ASSERT_TRUE(rt::Files::write(app.path("storage/sc/" + name), bytes));
    ASSERT_NO_FATAL_FAILURE(app.start());
}

} // namespace

// A long material scribble takes snapshots while it is drawn; the next start names them from the
// journal, and a seek to just after each one restores it and shows what the first run showed there.
TEST(ImpactJournal, ARestartUsesTheSnapshotsTakenInsideAStroke) {
    FirstRun run;
    ASSERT_NO_FATAL_FAILURE(scribbleAndSeek(run));
    const auto& snapshots = run.snapshots;
    const auto filings = ImpactJournal::filingsOf(run.journal);
    ASSERT_EQ(filings.size(), 2u);
    ASSERT_GT(filings[0].midStroke.size(), 2u) << "snapshots taken inside the scribble";
    velmora::testing::HeadlessVelmora app;
    ASSERT_NO_FATAL_FAILURE(startAfter(app, run));
    const auto timesOf = [](const std::vector<NewTimeMachine::Snapshot>& list) {
        QStringList times;
        // The base is a white canvas under a fresh id.
        for (const auto& snapshot : list)
            if (snapshot.time > 0)
                times << snapshot.id + "@" + QString::number(snapshot.time);
        return times.join(' ').toStdString();
    };
    // Comparing ids as well as times shows that the first run's snapshots were taken over and not
    // made afresh.
    EXPECT_EQ(timesOf(NewTimeMachine::snapshots()), timesOf(snapshots));
    EXPECT_EQ(app.canvas().image(), run.end);
    const double finish = NewTimeMachine::globalBounds()->finish;
    for (const auto& [position, image] : run.seen) {
        NewTimeMachine::setProgress(position / finish);
        ASSERT_TRUE(NewTimeMachine::currentSnapshot());
        // The picture alone could also come from drawing the strokes again, so the snapshot in use
        // is checked too. Positions were recorded as the snapshot's time plus 3.
        EXPECT_EQ(NewTimeMachine::currentSnapshot()->time, position - 3) << "restored the snapshot before";
        EXPECT_EQ(app.canvas().image(), image) << position;
    }
}

// The scribble's later snapshots are patches over its first; the journal names their bases, and the
// next start restores through them, their places from the journal and their sizes from their files.
TEST(ImpactJournal, ARestartRestoresThroughThePatchesTakenInsideAStroke) {
    FirstRun run;
    ASSERT_NO_FATAL_FAILURE(scribbleAndSeek(run));
    std::map<double, NewTimeMachine::Snapshot> patches;
    for (const auto& snapshot : run.snapshots)
        if (snapshot.isPatch())
            patches[snapshot.time] = snapshot;
    // Without a patch in the first run the loops below would check nothing and still pass.
    ASSERT_FALSE(patches.empty());
    const auto filings = ImpactJournal::filingsOf(run.journal);
    ASSERT_EQ(filings.size(), 2u);
    for (const auto& [snapshot, checksum] : filings[0].midStroke) {
        const auto patch = patches.find(snapshot.time);
        // A snapshot that is no patch must have an empty base in the journal, and a patch the same
        // base as in the first run.
        EXPECT_EQ(snapshot.base, patch == patches.end() ? QString() : patch->second.base) << snapshot.time;
    }
    velmora::testing::HeadlessVelmora app;
    ASSERT_NO_FATAL_FAILURE(startAfter(app, run));
    const double finish = NewTimeMachine::globalBounds()->finish;
    for (const auto& [position, image] : run.seen) {
        // Positions behind a whole snapshot are left out, as the previous test already covers
        // them; here the restored snapshot has to be a patch.
        if (!patches.contains(position - 3))
            continue;
        NewTimeMachine::setProgress(position / finish);
        ASSERT_TRUE(NewTimeMachine::currentSnapshot());
        EXPECT_TRUE(NewTimeMachine::currentSnapshot()->isPatch()) << position;
        EXPECT_EQ(app.canvas().image(), image) << position;
    }
}
