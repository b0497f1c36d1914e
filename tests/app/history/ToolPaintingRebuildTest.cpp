#include "PaintingNotes.h"
#include "SnapshotStorages.h"
#include "app/HeadlessVelmora.h"
#include "app/history/NewTimeMachine.h"
#include "app/history/ToolEntry.h"
#include "app/tools/ToolClass.h"
#include "app/tools/penciltool/PencilTool.h"
#include "app/utils/AppTimer.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

namespace velmora::testing {
namespace {

using history::NewTimeMachine;

constexpr int kStrokes = 288;

// A tool of the painting with the tips or materials it draws with and the range of its size.
struct Pen {
    const char* tool;
    std::vector<int> brushes;
    double smallest, largest;
    std::vector<const char*> materials = {};
};

// Strokes take turns: pencil, brush, pencil, brush, eraser, text, material.
const Pen kPens[] = {{"pencil", {}, 0.02, 0.4},
                     {"brush", {1, 4, 5, 10, 13, 16}, 0.05, 0.25},
                     {"pencil", {}, 0.005, 0.15},
                     {"brush", {2, 13, 14, 18}, 0.05, 0.2},
                     {"eraser", {1, 11}, 0.05, 0.25},
                     {"text", {}, 0.005, 0.3},
                     {"material", {}, 0.05, 0.6, {"web", "fur", "grid", "circles", "sketchy", "longfur"}}};

// What the text strokes type, a line break as "\n".
const char* const kTexts[] = {"Привет", "world", "Ёж 42", "a\nb", "Щука, fish"};

const Pen& penOf(int stroke) {
    return kPens[stroke % std::size(kPens)];
}

// A painting of several hundred strokes drawn with the mouse through the controller with the
// pencil, the brush and the eraser, in many sizes, tips, colours and intensities. After every
// pointer event the test notes what the document shows, keyed by the last tick the clock handed out
// (the release by the stroke's last time, where the pencil's line enters the raster). Then the
// history is walked, and each position must show what the painting showed live at that time.
class ToolPaintingRebuildTest : public ::testing::TestWithParam<SnapshotStorage> {
protected:
    void SetUp() override {
        ASSERT_TRUE(rt::Files::makeFolder(app.path("storage")));
        useSnapshotStorage(GetParam(), app.path("storage"));
        ASSERT_NO_FATAL_FAILURE(app.start({240, 232}));
        // The tool row floats over the foot of the canvas; hidden, it leaves every stroke to the canvas.
        app.controller->documentContainer()->setToolsOffset(1);
        notes.noteBlank();
    }
    void TearDown() override { rt::Volumes::setCurrent(nullptr); }

    void paint() {
        constexpr double kFreeHeight = 0.5;
        std::mt19937 random(20240612);
        const auto uniform = [&random](double low, double high) {
            return std::uniform_real_distribution<double>(low, high)(random);
        };
        const double width = app.canvas().width(), height = app.canvas().height();
        for (int i = 0; i < kStrokes; ++i) {
            const Pen& pen = penOf(i);
            app.controller->selectToolById(pen.tool);
            if (!pen.brushes.empty())
                app.chooseBrush(pen.brushes[random() % pen.brushes.size()]);
            if (!pen.materials.empty())
                app.chooseMaterial(pen.materials[random() % pen.materials.size()]);
            app.setColor(random() & 0xFFFFFF);
            tools::ToolClass& toolClass = *app.controller->activeToolClass();
            toolClass.optionsHolder().set(QStringLiteral("size"), uniform(pen.smallest, pen.largest));
            toolClass.optionsHolder().set(QStringLiteral("intensity"), uniform(0.3, 1));
            // Strokes begin above the palette and the sliders that float over the canvas's foot.
            rt::Point at{uniform(0, width - 1), uniform(0, height * kFreeHeight)};
            std::vector<rt::Point> path{at};
            for (int n = 10 + int(random() % 21); n > 0; --n) {
                at = {std::clamp(at.x + uniform(-12, 12), 0.0, width - 1),
                      std::clamp(at.y + uniform(-12, 12), 0.0, height - 1)};
                path.push_back(at);
            }
            if (pen.tool == QLatin1String("text"))
                ASSERT_NO_FATAL_FAILURE(placeText(path.front(), kTexts[random() % std::size(kTexts)]));
            else
                ASSERT_NO_FATAL_FAILURE(drawLive(path));
        }
    }

    // The text enters the raster at its record's tick, the last one filed.
    void placeText(rt::Point at, const QString& text) {
        app.placeText(at, text);
        noteLive(NewTimeMachine::globalBounds()->finish);
        const auto stroke = latestStroke();
        ASSERT_NE(stroke, nullptr);
        ASSERT_EQ(stroke->entryPoints().front().get("impact").toText(), QStringLiteral("text"));
        ASSERT_NO_FATAL_FAILURE(expectEveryPointNoted(stroke->entryPoints()));
    }

    // Draws one stroke, noting what is shown after each event.
    void drawLive(const std::vector<rt::Point>& path) {
        rt::HeadlessHost& host = app.host();
        host.mouseDown(app.screen(path.front()));
        noteLive(utils::AppTimer::counter() - 1);
        if (app.controller->activeToolClass()->kind() == QLatin1String("material"))
            notes.noteUnseenPress();
        for (std::size_t i = 1; i < path.size(); ++i) {
            host.mouseMove(app.screen(path[i]));
            noteLive(utils::AppTimer::counter() - 1);
        }
        host.mouseUp(app.screen(path.back()));
        noteLive(NewTimeMachine::globalBounds()->finish);
        const auto stroke = latestStroke();
        ASSERT_NE(stroke, nullptr);
        const tools::Impact& points = stroke->entryPoints();
        // The pencil's press takes two points in one event; both show what the press showed. So does
        // the material's, but its first point alone draws lines that no event showed, so the first
        // tick has no note (and the history up to the second none to compare with).
        const QString kind = points.front().get("impact").toText();
        if (kind == QLatin1String("pencil"))
            notes.at(points[1].get("t").toNumber()) = notes.at(points[2].get("t").toNumber());
        ASSERT_NO_FATAL_FAILURE(expectEveryPointNoted(points, kind == QLatin1String("material") ? 2 : 1));
    }
    void noteLive(double tick) { notes.note(tick); }

    // Each point from `first` on that can change the picture has its own note: its event took no
    // later tick.
    void expectEveryPointNoted(const tools::Impact& points, std::size_t first = 1) const {
        for (std::size_t i = first; i < points.size(); ++i)
            ASSERT_TRUE(notes.noted(points[i].get("t").toNumber())) << "point " << i;
    }
    static NewTimeMachine::EntryPtr latestStroke() {
        const auto& cells = NewTimeMachine::cells();
        return cells.empty() || cells.rbegin()->second.empty() ? nullptr : cells.rbegin()->second.back();
    }

    ::testing::AssertionResult showsLive(const char* step) const { return notes.showsLive(step); }

    static NewTimeMachine::EntryPtr strokesOf(int stroke) { return filedStrokes().at(stroke); }
    // The time of a point of a filed stroke; point -1 is the last.
    static double timeOf(int stroke, int point) {
        const tools::Impact& points = strokesOf(stroke)->entryPoints();
        return points.at(point < 0 ? points.size() - 1 : point).get("t").toNumber();
    }

    HeadlessVelmora app;
    PaintingNotes notes{app};
};

TEST_P(ToolPaintingRebuildTest, UndoRedoAndSeekingShowWhatThePaintingShowedLive) {
    ASSERT_NO_FATAL_FAILURE(paint());
    ASSERT_GT(NewTimeMachine::globalBounds()->finish, 5000);
    ASSERT_GE(NewTimeMachine::snapshots().size(), 6u) << "the base and one per 950 ticks";
    ASSERT_NO_FATAL_FAILURE(checkSnapshotFiles(GetParam(), app.path("storage")));

    // Undo and redo a stretch of strokes from the end, and again from a few places found by seeking.
    int fromStoredSnapshot = 0;
    for (double progress : {1.0, 0.85, 0.5, 0.15}) {
        NewTimeMachine::setProgress(progress);
        for (int i = 0; i < 12; ++i) {
            NewTimeMachine::undo();
            ASSERT_TRUE(showsLive("undo")) << "from " << progress;
            fromStoredSnapshot += NewTimeMachine::currentSnapshot()->time > 0;
        }
        for (int i = 0; i < 12; ++i) {
            NewTimeMachine::redo();
            ASSERT_TRUE(showsLive("redo")) << "from " << progress;
        }
    }
    EXPECT_GT(fromStoredSnapshot, 0) << "rebuilds start from stored snapshots, not only the base";

    // Seeks forward and back, within one stroke as playback does and across snapshots, some landing
    // on a point's own time, where the next window takes that point up again; strokes 147, 37, 9
    // and 224 are pencil lines, 148, 225 and 92 brush strokes, 235 erases, 236 and 68 place text,
    // 160, 244 and 13 paint materials.
    const struct {
        int stroke, point;
        double after;
    } seeks[] = {{147, 3, 0.5}, {147, 6, 0},    {147, -1, 0},   {148, 5, 0},  {148, 9, 0.5},
                 {148, -1, 0},  {37, 4, 0.5},   {37, 8, 0},     {235, 5, 0},  {235, 7, 0},
                 {9, 2, 0.5},   {224, 6, 0},    {225, 3, 0},    {225, 4, 0},  {92, 8, 0.5},
                 {0, 5, 0},     {236, 1, 0},    {236, 1, -0.5}, {68, 1, 0.5}, {68, 1, -0.5},
                 {160, 7, 0},   {160, 12, 0.5}, {244, 2, 0.5},  {244, -1, 0}, {13, 4, 0}};
    const double finish = NewTimeMachine::globalBounds()->finish;
    int withOverlay = 0;
    for (const auto& seek : seeks) {
        NewTimeMachine::setProgress((timeOf(seek.stroke, seek.point) + seek.after) / finish);
        ASSERT_TRUE(showsLive("seek")) << "inside stroke " << seek.stroke;
        withOverlay += notes.shown().overlay;
    }
    EXPECT_GE(withOverlay, 5) << "partly replayed pencil lines show as overlays";
    for (double progress : {0.5, 0.999, 0.2, 0.0, 0.77, 0.33, 0.34, 1.0, 0.05}) {
        NewTimeMachine::setProgress(progress);
        ASSERT_TRUE(showsLive("seek")) << progress;
    }
}

// Dense material scribbles in a small part of the canvas take snapshots while they are drawn: the
// first whole, later ones patches of the area drawn since. Every undo, redo and seek into them,
// restoring a patch or not, shows what was on screen then.
TEST_P(ToolPaintingRebuildTest, PatchesTakenInsideDenseMaterialScribblesShowWhatWasDrawnLive) {
    app.controller->selectToolById("material");
    const double width = app.canvas().width(), height = app.canvas().height();
    for (const char* material : {"fur", "grid", "web"}) {
        app.chooseMaterial(material);
        ASSERT_NO_FATAL_FAILURE(drawLive(velmora::testing::HeadlessVelmora::denseScribble({width * 0.3, height * 0.25}, 20, 220)));
        ASSERT_NO_FATAL_FAILURE(drawLive({{width * 0.7, height * 0.2}, {width * 0.75, height * 0.3}}));
    }
    ASSERT_NO_FATAL_FAILURE(checkSnapshotFiles(GetParam(), app.path("storage")));
    const auto snapshots = NewTimeMachine::snapshots();
    ASSERT_GE(std::count_if(snapshots.begin(), snapshots.end(), [](const auto& s) { return s.isPatch(); }), 3)
        << "the scribbles' later snapshots are patches";

    const double finish = NewTimeMachine::globalBounds()->finish;
    int fromPatch = 0;
    for (const auto& snapshot : snapshots) {
        NewTimeMachine::setProgress((snapshot.time + 2) / finish);
        ASSERT_TRUE(showsLive("seek")) << "after the snapshot at " << snapshot.time;
        fromPatch += NewTimeMachine::currentSnapshot()->isPatch();
    }
    // While space is short the whole snapshots held in memory are pushed out first, and their patches
    // with them.
    if (GetParam().bytesFree > utils::USerStorage::kEnoughSpace) {
        EXPECT_GT(fromPatch, 0) << "seeks restore patches";
    }
    NewTimeMachine::setProgress(1);
    while (NewTimeMachine::currentPosition() > 0) {
        NewTimeMachine::undo();
        ASSERT_TRUE(showsLive("undo"));
    }
    while (NewTimeMachine::currentPosition() < finish) {
        NewTimeMachine::redo();
        ASSERT_TRUE(showsLive("redo"));
    }
    for (int scribble : {0, 2, 4}) {
        const int points = int(strokesOf(scribble)->entryPoints().size());
        for (int point = 2; point < points; point += 11) {
            for (double after : {0.0, 0.5}) {
                NewTimeMachine::setProgress((timeOf(scribble, point) + after) / finish);
                ASSERT_TRUE(showsLive("seek")) << "inside scribble " << scribble << " at point " << point;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Storages, ToolPaintingRebuildTest, ::testing::ValuesIn(kSnapshotStorages),
                         snapshotStorageName);

} // namespace
} // namespace velmora::testing
