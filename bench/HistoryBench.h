#pragma once

#include "app/utils/USerStorage.h"
#include "app/history/BitmapEntryManager.h"
#include "app/history/NewTimeMachine.h"
#include "app/tools/penciltool/PencilTool.h"
#include "support/ControllerStandIn.h"
#include "support/FakeSpace.h"
#include "support/TempFolders.h"

#include <cmath>

// What the history benchmarks share: a document of the widest size as the history and the pencil
// see it, snapshot files in a temporary folder, and pencil strokes of the widest line.
namespace bench {

using velmora::history::BitmapEntryManager;
using velmora::history::NewTimeMachine;
using velmora::history::ToolEntry;
using velmora::tools::Impact;
using velmora::tools::penciltool::PencilTool;

// The widest document: 2000 pixels across, a tall screen less the toolbar band.
constexpr double kWidth = 2000, kHeight = 1930;
// Ticks of samples between two snapshots at most.
constexpr int kWindowTicks = 950;

using velmora::testing::ControllerStandIn;

// The controller as the history and the pencil see it: the widest document, its bitmap layer and the
// pencil chosen, off the stage.
inline std::shared_ptr<ControllerStandIn> widestDocument() {
    auto document = ControllerStandIn::painting(kWidth, kHeight);
    document->toolClass = &PencilTool::type();
    return document;
}

// Where snapshots go: to files in a temporary storage folder, as on a device with room, or into
// memory, as while the volume is short of space. The folder exists, as the application's own storage
// folder does, so its volume can be measured; the application folder stays, for the brush tips.
class Storage {
public:
    enum Kind { OnFile, InMemory };

    explicit Storage(Kind kind = OnFile) : folders_(TempFolders::Application::Kept) {
        if (kind == InMemory)
            fakeBytesFree(folders_.path("storage"), 1'000'000);
        velmora::utils::USerStorage::init();
        NewTimeMachine::setSnapshotStore(BitmapEntryManager::store());
        NewTimeMachine::reset();
    }
    ~Storage() {
        NewTimeMachine::reset();
        rt::Volumes::setCurrent(nullptr);
    }

private:
    TempFolders folders_;
};

// A pencil stroke of the widest line, sampled as a finger sweeping across the document: one
// sample per tick from `firstTick`, about 24 pixels apart.
inline Impact sweep(double firstTick, int samples, int row) {
    Impact impact{{{"h", true},
                   {"t", firstTick},
                   {"impact", "pencil"},
                   {"url", ""},
                   {"id", "0.5"},
                   {"intensity", 1.0},
                   {"color", 0u},
                   {"size", 1.0}}};
    for (int i = 1; i <= samples; ++i) {
        const double x = 40 + std::fmod(i * 24.0, kWidth - 80);
        const double y = 60 + std::fmod(row * 173.0 + 90 * std::sin(i / 7.0) + i * 1.5, kHeight - 120);
        impact.push_back({{"p", rt::Record{{"x", x}, {"y", y}}}, {"t", firstTick + i}});
    }
    return impact;
}

// A brush stroke of the largest tip at full size, each stamp turned by a step of its own, along the
// path of sweep: one stamp per tick.
inline Impact brushSweep(double firstTick, int samples, int row) {
    Impact impact = sweep(firstTick, samples, row);
    impact.front() = rt::Record{
        {"h", true},   {"t", firstTick},    {"impact", "brush"},  {"url", "media/brushes/b_07.png"},
        {"id", "0.5"}, {"intensity", 0.8},  {"color", 0x3366CCu}, {"size", 1.0},
        {"br", 2},     {"bt", rt::Record{}}};
    for (std::size_t i = 1; i < impact.size(); ++i)
        impact[i].set("r", int(i % 18));
    return impact;
}

// Files the stroke as its tool does at release.
inline void file(ControllerStandIn& document, Impact impact,
                 velmora::tools::ToolClass& toolClass = PencilTool::type()) {
    auto entry = std::make_shared<ToolEntry>(toolClass, &document, document.activeLayer());
    entry->setEntryPoints(std::move(impact));
    NewTimeMachine::putEntry(entry);
}

} // namespace bench
