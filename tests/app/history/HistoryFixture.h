#pragma once

#include "MemorySnapshotStore.h"
#include "app/ApplicationState.h"
#include "app/history/NewTimeMachine.h"
#include "app/tools/RecordingTool.h"
#include "support/ControllerStandIn.h"

#include <gtest/gtest.h>
#include <map>

namespace velmora::testing {

// Strokes of the recording tool with hand-picked times on a 64 x 64 canvas: the
// point taken at tick t sets pixel (t mod 64, t / 64), so every tick has a
// pixel of its own.
class HistoryFixture : public ::testing::Test {
protected:
    using NewTimeMachine = history::NewTimeMachine;
    using EntryPtr = NewTimeMachine::EntryPtr;

    static constexpr int kSide = 64;

    void SetUp() override {
        resetAll();
        NewTimeMachine::setSnapshotStore(store);
    }
    void TearDown() override { resetAll(); }
    static void resetAll() {
        resetToolState();
        RecordingTool::log().clear();
    }

    static tools::Impact stroke(const QString& name, double start, std::initializer_list<double> times,
                                const QString& kind = QStringLiteral("recorder")) {
        const unsigned color = 0x100000u + static_cast<unsigned>(name.front().unicode());
        tools::Impact records{
            rt::Record{{"h", true}, {"t", start}, {"impact", kind}, {"name", name}, {"color", color}}};
        for (double t : times) {
            const int tick = static_cast<int>(t);
            records.push_back(
                rt::Record{{"p", rt::Record{{"x", tick % kSide}, {"y", tick / kSide}}}, {"t", t}});
        }
        return records;
    }

    // Draws the stroke as a live tool would on the painting of `into` (the fixture's own unless
    // given), then files it there.
    EntryPtr file(const tools::Impact& impact, ControllerStandIn* into = nullptr) {
        ControllerStandIn& target = into ? *into : *owner;
        tools::ToolClass& toolClass = classOf(impact);
        auto live = toolClass.create(nullptr, impact.front());
        const double first = impact.front().get("t").toNumber();
        live->applyImpact(impact, &target, target.layer().get(), {first, impact.back().get("t").toNumber()});
        auto entry = std::make_shared<history::ToolEntry>(toolClass, &target, target.layer());
        entry->setEntryPoints(impact);
        target.ownPainting()->timeMachine().putEntry(entry);
        filed[impact.front().get("name").toText()] = impact;
        RecordingTool::log().clear();
        return entry;
    }

    static tools::ToolClass& classOf(const tools::Impact& impact) {
        return impact.front().get("impact").toText() == "deferred" ? RecordingTool::deferredType()
                                                                   : RecordingTool::type();
    }

    // The time index as "cell: names", one line per cell.
    static QString dumpIndex() {
        QStringList lines;
        for (const auto& [cell, entries] : NewTimeMachine::cells()) {
            QString line = QString::number(cell) + QLatin1Char(':');
            for (const EntryPtr& entry : entries)
                line += QLatin1Char(' ') + entry->firstEntry()->get("name").toText();
            lines.append(line);
        }
        return lines.join(QLatin1Char('\n'));
    }

    // The canvas that shows the named strokes up to position (a deferred stroke
    // only once its last point is reached), each cut at its own limit when one is
    // given.
    rt::Raster canvasAt(double position, const std::map<QString, double>& cuts = {}) const {
        rt::Raster expected(kSide, kSide, false);
        for (const auto& [name, impact] : filed) {
            const auto cut = cuts.find(name);
            const double limit = std::min(position, cut == cuts.end() ? position : cut->second);
            const bool deferred = impact.front().get("impact").toText() == "deferred";
            if (deferred && impact.back().get("t").toNumber() > limit)
                continue;
            for (std::size_t i = 1; i < impact.size(); ++i) {
                if (impact[i].get("t").toNumber() > limit)
                    break;
                const auto p = impact[i].get("p").record();
                expected.setPixel(p->get("x").toInt(), p->get("y").toInt(),
                                  static_cast<unsigned>(impact.front().get("color").toNumber()));
            }
        }
        return expected;
    }

    std::shared_ptr<ControllerStandIn> owner = ControllerStandIn::painting(kSide, kSide);
    std::shared_ptr<MemorySnapshotStore> store = std::make_shared<MemorySnapshotStore>();
    std::map<QString, tools::Impact> filed;
};

} // namespace velmora::testing
