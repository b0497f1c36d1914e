#include "PaintingNotes.h"
#include "SnapshotStorages.h"
#include "app/HeadlessVelmora.h"
#include "app/history/NewTimeMachine.h"
#include "app/tools/ToolClass.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <vector>

namespace velmora::testing {
namespace {

using history::NewTimeMachine;

// A tool the painting uses: its id, what it is chosen with (brush tips, numbered from 1; none for
// tools without one) and the range of its size option. A new tool joins by adding its row. A tool
// that types takes a session to itself: a tap, the keys, a tap elsewhere that commits.
struct Pen {
    const char* tool;
    void (*choose)(HeadlessVelmora& app, int number);
    std::vector<int> choices;
    double smallest, largest;
    bool types = false;
};

void chooseNothing(HeadlessVelmora&, int) {}
void chooseBrush(HeadlessVelmora& app, int number) {
    app.chooseBrush(number);
}
void chooseMaterial(HeadlessVelmora& app, int number) {
    app.chooseMaterial(app.controller->materials().at(number - 1)->getStorageAsString(QStringLiteral("id")));
}

// The brush and the eraser share the tips, so that the fingers of one session stamp one tip, as
// they do with one brush chosen: the tip cache holds a single tip, and tips taking turns sample by
// sample would be read again at every stamp.
const std::vector<int> kTips{1, 2, 3, 4, 5, 10, 11, 13, 14, 16, 18};

const Pen kPens[] = {
    {"pencil", chooseNothing, {}, 0.02, 0.3},
    {"brush", chooseBrush, kTips, 0.05, 0.25},
    {"brush", chooseBrush, kTips, 0.03, 0.12},
    {"eraser", chooseBrush, kTips, 0.05, 0.25},
    {"text", chooseNothing, {}, 0.005, 0.3, true},
    {"material", chooseMaterial, {1, 2, 3, 4, 5, 6}, 0.05, 0.6},
};

// What the text sessions type, a line break as "\n".
const char* const kTexts[] = {"Привет", "world", "Ёж 42", "a\nb", "Щука, fish"};

constexpr int kSessions = 132;

// One finger of a session: where it is, and how many moves it has left before it lifts.
struct Finger {
    int id;
    rt::Point at;
    int movesLeft;
};

// A painting of a few hundred strokes on a touch screen, one to three fingers at once, each finger
// with its own tool, tip, colour, size and intensity, the fingers' moves and lifts interleaved at
// random, with a few undos drawn over; the time line crosses many snapshots. What the painting
// showed after every touch event is noted by tick; then every undo step, every redo step and
// random seeks must show what was shown live at their position.
class FingersPaintingRebuildTest : public ::testing::TestWithParam<SnapshotStorage> {
protected:
    void SetUp() override {
        ASSERT_TRUE(rt::Files::makeFolder(app.path("storage")));
        useSnapshotStorage(GetParam(), app.path("storage"));
        ASSERT_NO_FATAL_FAILURE(app.start({240, 232}, true));
        // The tool row floats over the foot of the canvas; hidden, it leaves every touch to the canvas.
        app.controller->documentContainer()->setToolsOffset(1);
        notes.noteBlank();
    }
    void TearDown() override { rt::Volumes::setCurrent(nullptr); }

    double uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    rt::Point anywhere() {
        return {uniform(0, app.canvas().width() - 1), uniform(0, app.canvas().height() - 1)};
    }

    void paint() {
        for (int session = 0; session < kSessions; ++session) {
            if (session % 18 == 17) {
                ASSERT_NO_FATAL_FAILURE(undoSome());
            }
            ASSERT_NO_FATAL_FAILURE(drawSession(1 + below(3)));
        }
    }

    // Fingers land one after another, each with a tool of its own, then move and lift in turns; a
    // session whose first tool types places a text instead.
    void drawSession(int count) {
        const int choice = below(1000);
        if (pickPen(choice, true).types)
            return placeText(anywhere(), QString::fromUtf8(kTexts[below(int(std::size(kTexts)))]));
        std::vector<Finger> fingers;
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                pickPen(choice, false);
            fingers.push_back({nextId_++, anywhere(), 4 + below(14)});
            touch(&rt::HeadlessHost::touchDown, fingers.back());
        }
        while (!fingers.empty()) {
            Finger& finger = fingers[below(int(fingers.size()))];
            if (finger.movesLeft-- == 0) {
                lift(finger);
                fingers.erase(fingers.begin() + (&finger - fingers.data()));
                continue;
            }
            const double width = app.canvas().width(), height = app.canvas().height();
            finger.at = {std::clamp(finger.at.x + uniform(-14, 14), 0.0, width - 1),
                         std::clamp(finger.at.y + uniform(-14, 14), 0.0, height - 1)};
            touch(&rt::HeadlessHost::touchMove, finger);
        }
    }
    // A tool with the session's choice of tip (or whatever the tool is chosen with); one that types
    // only where typing is allowed, at the start of a session.
    const Pen& pickPen(int choice, bool typing) {
        const Pen* pen = nullptr;
        do
            pen = &kPens[below(int(std::size(kPens)))];
        while (pen->types && !typing);
        app.controller->selectToolById(pen->tool);
        if (!pen->choices.empty())
            pen->choose(app, pen->choices[std::size_t(choice) % pen->choices.size()]);
        app.setColor(random_() & 0xFFFFFF);
        rt::Record& options = app.controller->activeToolClass()->optionsHolder();
        options.set(QStringLiteral("size"), uniform(pen->smallest, pen->largest));
        options.set(QStringLiteral("intensity"), uniform(0.3, 1));
        return *pen;
    }
    // The text enters the raster at its record's tick, the last one filed.
    void placeText(rt::Point at, const QString& text) {
        app.placeText(at, text, nextId_++);
        notes.note(NewTimeMachine::globalBounds()->finish);
    }
    void touch(void (rt::HeadlessHost::*event)(int, rt::Point), const Finger& finger) {
        (app.host().*event)(finger.id, app.screen(finger.at));
        notes.noteNow();
        if (event == &rt::HeadlessHost::touchDown &&
            app.controller->activeToolClass()->kind() == QLatin1String("material"))
            notes.noteUnseenPress();
    }
    // A release takes no sample, only the tick of the tool's next impact: what it changes is noted
    // by samples' ticks.
    void lift(const Finger& finger) {
        const auto before = filedStrokes();
        app.host().touchUp(finger.id, app.screen(finger.at));
        notes.noteReleases(before);
        // The pencil's press takes two points in one event; both show what the press showed.
        for (const auto& entry : filedStrokes()) {
            const tools::Impact& points = entry->entryPoints();
            if (entry->entersRasterAtRelease() && points.size() > 2 &&
                std::find(before.begin(), before.end(), entry) == before.end())
                notes.at(tools::timeOf(points[1])) = notes.at(tools::timeOf(points[2]));
        }
    }

    // Undoes a few strokes and lets the next session draw there: the history from that position on
    // is replaced, and what the canvas shows at the position is what the cut leaves.
    void undoSome() {
        for (int n = 1 + below(3); n > 0; --n)
            NewTimeMachine::undo();
        ASSERT_TRUE(notes.showsLive("undo before drawing", PaintingNotes::Compare::RasterAndOverlay));
        const tools::Impact probe;
        NewTimeMachine::beginStroke(&probe);
        NewTimeMachine::endStroke(&probe);
        notes.forgetAfter(NewTimeMachine::currentPosition());
        notes.note(NewTimeMachine::currentPosition());
    }

    ::testing::AssertionResult showsLive(const char* step) const {
        return notes.showsLive(step, PaintingNotes::Compare::RasterAndOverlay);
    }
    // Every undo step to the start, every redo step to the end, then seeks at random: each shows what
    // was shown live at its position.
    void walkTheHistory(int seeks) {
        int steps = 0;
        while (NewTimeMachine::currentPosition() > 0) {
            NewTimeMachine::undo();
            ASSERT_TRUE(showsLive("undo")) << "step " << steps++;
        }
        while (NewTimeMachine::currentPosition() < NewTimeMachine::globalBounds()->finish) {
            NewTimeMachine::redo();
            ASSERT_TRUE(showsLive("redo")) << "step " << steps++;
        }
        for (int seek = 0; seek < seeks; ++seek) {
            const double progress = uniform(0, 1);
            NewTimeMachine::setProgress(progress);
            ASSERT_TRUE(showsLive("seek")) << progress;
        }
    }

    HeadlessVelmora app;
    PaintingNotes notes{app};
    std::mt19937 random_{20261223};
    int nextId_ = 1;
};

TEST_P(FingersPaintingRebuildTest, EveryUndoRedoAndSeekShowsWhatThePaintingShowedLive) {
    ASSERT_NO_FATAL_FAILURE(paint());
    const auto strokes = filedStrokes();
    ASSERT_GT(strokes.size(), 200u);
    ASSERT_GE(NewTimeMachine::snapshots().size(), 4u) << "the base and one per 950 ticks";
    int overlapping = 0;
    for (std::size_t i = 1; i < strokes.size(); ++i)
        overlapping += strokes[i]->firstTime() < strokes[i - 1]->recentTime();
    ASSERT_GT(overlapping, 50) << "strokes drawn at the same time";
    const auto strokesOf = [&strokes](const char* kind) {
        return std::count_if(strokes.begin(), strokes.end(), [kind](const NewTimeMachine::EntryPtr& entry) {
            return entry->firstEntry() && entry->firstEntry()->get("impact").toText() == QLatin1String(kind);
        });
    };
    const auto texts = strokesOf("text");
    ASSERT_GT(texts, 10) << "texts placed between the fingers' strokes";
    ASSERT_GT(strokesOf("material"), 20) << "material strokes among the others";
    ASSERT_NO_FATAL_FAILURE(checkSnapshotFiles(GetParam(), app.path("storage")));

    ASSERT_NO_FATAL_FAILURE(walkTheHistory(40));
}

// A pencil line held still while another finger's stroke takes a snapshot is not in that snapshot:
// the line enters the raster at its release, after the snapshot, though its last sample came before.
// The pencil lifts at the snapshot's tick, or after a third finger has drawn past it.
TEST_P(FingersPaintingRebuildTest, APencilLineHeldStillAcrossASnapshotComesBackWhole) {
    for (const int laterMoves : {0, 6}) {
        app.controller->selectToolById(QStringLiteral("pencil"));
        Finger pencil{nextId_++, {100, 40}, 0};
        touch(&rt::HeadlessHost::touchDown, pencil);
        for (int i = 0; i < 6; ++i) {
            pencil.at.x += 10;
            touch(&rt::HeadlessHost::touchMove, pencil);
        }
        app.controller->selectToolById(QStringLiteral("brush"));
        app.chooseBrush(1);
        Finger brush{nextId_++, {100, 100}, 0};
        touch(&rt::HeadlessHost::touchDown, brush);
        for (int i = 0; i < 1000; ++i) {
            brush.at = {100.0 + i % 100, 100.0 + (i / 100) * 10};
            touch(&rt::HeadlessHost::touchMove, brush);
        }
        const auto snapshotsBefore = NewTimeMachine::snapshots().size();
        lift(brush);
        ASSERT_GT(NewTimeMachine::snapshots().size(), snapshotsBefore) << "the brush stroke took a snapshot";
        Finger third{nextId_++, {60, 200}, 0};
        touch(&rt::HeadlessHost::touchDown, third);
        for (int i = 0; i < laterMoves; ++i) {
            third.at.x += 8;
            touch(&rt::HeadlessHost::touchMove, third);
        }
        lift(pencil);
        lift(third);
        ASSERT_TRUE(showsLive("live")) << laterMoves;
        for (const auto step : {NewTimeMachine::undo, NewTimeMachine::undo, NewTimeMachine::undo,
                                NewTimeMachine::redo, NewTimeMachine::redo, NewTimeMachine::redo}) {
            step();
            ASSERT_TRUE(showsLive("undo and redo")) << laterMoves << " at " << NewTimeMachine::currentPosition();
        }
        NewTimeMachine::setProgress(0);
        NewTimeMachine::setProgress(1);
        ASSERT_TRUE(showsLive("seek to the end")) << laterMoves;
    }
}

// Long strokes of one finger and of several at once take snapshots while they are being drawn, so
// that undo, redo and seeks replay from inside them: each must show what was shown live. A pencil
// finger beside them stays an overlay and holds nothing back.
TEST_P(FingersPaintingRebuildTest, SnapshotsInsideLiveStrokesReplayTheLivePixels) {
    struct Hand {
        const char* tool;
        int choice;
    };
    const struct {
        const char* name;
        std::vector<Hand> hands;
        int moves;
    } cases[] = {
        {"brush", {{"brush", 3}}, 2400},
        {"material", {{"material", 2}}, 90},
        {"eraser over a material", {{"material", 6}, {"eraser", 5}}, 60},
        {"brush, eraser, material and pencil", {{"brush", 11}, {"eraser", 2}, {"material", 1}, {"pencil", 0}}, 400},
    };
    const auto strokesSpanning = [](double time) {
        const auto strokes = filedStrokes();
        return std::count_if(strokes.begin(), strokes.end(), [time](const NewTimeMachine::EntryPtr& entry) {
            return !entry->entersRasterAtRelease() && entry->firstTime() < time && time < entry->recentTime();
        });
    };
    for (const auto& c : cases) {
        std::vector<Finger> fingers;
        for (const Hand& hand : c.hands) {
            app.controller->selectToolById(hand.tool);
            if (QLatin1String(hand.tool) == QLatin1String("material"))
                chooseMaterial(app, hand.choice);
            else if (hand.choice > 0)
                app.chooseBrush(hand.choice);
            app.setColor(random_() & 0xFFFFFF);
            fingers.push_back({nextId_++, anywhere(), c.moves});
            touch(&rt::HeadlessHost::touchDown, fingers.back());
        }
        for (int move = 0; move < c.moves; ++move)
            for (Finger& finger : fingers) {
                // A scribble that keeps coming back over itself, as shading does.
                finger.at = {std::clamp(finger.at.x + uniform(-9, 9), 20.0, app.canvas().width() - 21.0),
                             std::clamp(finger.at.y + uniform(-9, 9), 20.0, app.canvas().height() - 21.0)};
                touch(&rt::HeadlessHost::touchMove, finger);
            }
        const auto snapshots = NewTimeMachine::snapshots();
        ASSERT_GT(snapshots.back().time, NewTimeMachine::globalBounds()->finish)
            << c.name << ": a snapshot taken while the fingers draw";
        for (const Finger& finger : fingers)
            lift(finger);
        ASSERT_TRUE(showsLive("live")) << c.name;
    }
    int inside = 0;
    for (const auto& snapshot : NewTimeMachine::snapshots())
        inside += strokesSpanning(snapshot.time) > 0;
    ASSERT_GT(inside, 4) << "snapshots inside filed strokes";
    ASSERT_NO_FATAL_FAILURE(checkSnapshotFiles(GetParam(), app.path("storage")));
    ASSERT_NO_FATAL_FAILURE(walkTheHistory(30));
    // Just after every snapshot, where a replay from it starts inside the strokes.
    const double finish = NewTimeMachine::globalBounds()->finish;
    for (const auto& snapshot : NewTimeMachine::snapshots())
        for (const double after : {0.5, 1.0, 7.0}) {
            NewTimeMachine::setProgress(std::min(1.0, (snapshot.time + after) / finish));
            ASSERT_TRUE(showsLive("seek after a snapshot")) << snapshot.time << " + " << after;
        }
}

// Snapshots in files and in memory; a lost file is the single-finger painting's case.
INSTANTIATE_TEST_SUITE_P(Storages, FingersPaintingRebuildTest,
                         ::testing::Values(kSnapshotStorages[0], kSnapshotStorages[1]), snapshotStorageName);

} // namespace
} // namespace velmora::testing
