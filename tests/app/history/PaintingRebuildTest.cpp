#include "SnapshotStorages.h"
#include "app/utils/USerStorage.h"
#include "app/history/BitmapEntryManager.h"
#include "app/history/NewTimeMachine.h"
#include "app/tools/RecordingTool.h"
#include "support/ControllerStandIn.h"
#include "support/TempFolders.h"

#include <gtest/gtest.h>
#include <random>

namespace velmora::testing {
namespace {

using history::BitmapEntryManager;
using history::NewTimeMachine;

constexpr int kWidth = 120, kHeight = 90;
constexpr int kStrokes = 320;

// A long painting of overlapping strokes, drawn live and filed; every fifth stroke reaches the
// canvas only at its last point, as a pencil stroke does. Then the history is walked and every
// canvas it shows is compared with the one the painting had live at that time.
class PaintingRebuildTest : public ::testing::TestWithParam<SnapshotStorage> {
protected:
    void SetUp() override {
        useSnapshotStorage(GetParam(), path("storage"));
        utils::USerStorage::init();
    }
    void TearDown() override {
        history::BitmapEntryManager::finishWrites();
        rt::Volumes::setCurrent(nullptr);
        utils::USerStorage::reset();
        RecordingTool::log().clear();
    }
    QString path(const QString& name) const { return folders_.path(name); }

    static tools::ToolClass& classOf(int stroke) {
        return stroke % 5 == 4 ? RecordingTool::deferredType() : RecordingTool::type();
    }

    // Each stroke a random walk of 10 to 30 points a tick apart, two ticks after the last one.
    void paint() {
        std::mt19937 random(20240611);
        double t = 1;
        rt::Point at{kWidth / 2.0, kHeight / 2.0};
        for (int i = 0; i < kStrokes; ++i) {
            const rt::Record head{{"h", true},
                                  {"t", t},
                                  {"impact", classOf(i).kind()},
                                  {"name", QString::number(i)},
                                  {"color", double(random() & 0xFFFFFF)}};
            tools::Impact impact{head};
            for (int n = 10 + int(random() % 21); n > 0; --n) {
                at.x = std::clamp(at.x + int(random() % 9) - 4.0, 0.0, kWidth - 1.0);
                at.y = std::clamp(at.y + int(random() % 9) - 4.0, 0.0, kHeight - 1.0);
                impact.push_back(rt::Record{{"p", rt::Record{{"x", at.x}, {"y", at.y}}}, {"t", ++t}});
            }
            t += 2;
            drawLive(classOf(i), impact);
        }
    }

    // Draws the stroke with its own tool, as it appears while the finger moves, and files it.
    void drawLive(tools::ToolClass& toolClass, const tools::Impact& impact) {
        const double first = impact.front().get("t").toNumber(), last = impact.back().get("t").toNumber();
        toolClass.create(nullptr, impact.front())
            ->applyImpact(impact, owner_.get(), owner_->layer().get(), {first, last});
        auto entry = std::make_shared<history::ToolEntry>(toolClass, owner_.get(), owner_->layer());
        entry->setEntryPoints(impact);
        NewTimeMachine::putEntry(entry);
        strokes_.push_back(impact);
        live_.push_back(owner_->raster().clone());
        RecordingTool::log().clear();
    }

    // The canvas the painting had live at position: every stroke finished by then, and the part
    // of the stroke in progress that had reached the canvas.
    std::shared_ptr<rt::Raster> liveAt(double position) const {
        std::size_t done = 0;
        while (done < strokes_.size() && strokes_[done].back().get("t").toNumber() <= position)
            ++done;
        auto canvas =
            done == 0 ? std::make_shared<rt::Raster>(kWidth, kHeight, false) : live_[done - 1]->clone();
        const bool inProgress =
            done < strokes_.size() && strokes_[done].front().get("t").toNumber() < position;
        if (inProgress && &classOf(int(done)) == &RecordingTool::type()) {
            const tools::Impact& impact = strokes_[done];
            for (std::size_t i = 1; i < impact.size() && impact[i].get("t").toNumber() <= position; ++i) {
                const auto p = impact[i].get("p").record();
                canvas->setPixel(p->get("x").toInt(), p->get("y").toInt(),
                                 unsigned(impact.front().get("color").toNumber()));
            }
        }
        return canvas;
    }

    ::testing::AssertionResult showsLive(const char* step) const {
        RecordingTool::log().clear();
        const double position = NewTimeMachine::currentPosition();
        if (owner_->raster().equals(*liveAt(position)))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << step << " to " << position << " shows another picture";
    }

    std::shared_ptr<ControllerStandIn> owner_ = ControllerStandIn::painting(kWidth, kHeight);
    std::vector<tools::Impact> strokes_;
    std::vector<std::shared_ptr<rt::Raster>> live_;
    TempFolders folders_;
};

TEST_P(PaintingRebuildTest, UndoRedoAndSeekingShowThePicturesOfTheLivePainting) {
    paint();
    const auto snapshots = NewTimeMachine::snapshots();
    ASSERT_GT(NewTimeMachine::globalBounds()->finish, 5000);
    ASSERT_GE(snapshots.size(), 6u) << "the base and one per 950 ticks";
    ASSERT_NO_FATAL_FAILURE(checkSnapshotFiles(GetParam(), path("storage")));

    int fromStoredSnapshot = 0;
    while (NewTimeMachine::currentPosition() > 0) {
        NewTimeMachine::undo();
        ASSERT_TRUE(showsLive("undo"));
        fromStoredSnapshot += NewTimeMachine::currentSnapshot()->time > 0;
    }
    EXPECT_GT(fromStoredSnapshot, 0) << "rebuilds start from stored snapshots, not only the base";
    while (NewTimeMachine::currentPosition() < NewTimeMachine::globalBounds()->finish) {
        NewTimeMachine::redo();
        ASSERT_TRUE(showsLive("redo"));
    }
    for (double progress : {0.5, 0.51, 0.999, 0.2, 0.0, 0.77, 0.33, 0.34, 0.35, 1.0, 0.05, 0.93, 0.12}) {
        NewTimeMachine::setProgress(progress);
        ASSERT_TRUE(showsLive("seek")) << progress;
    }
}

INSTANTIATE_TEST_SUITE_P(Storages, PaintingRebuildTest, ::testing::ValuesIn(kSnapshotStorages),
                         snapshotStorageName);

} // namespace
} // namespace velmora::testing
