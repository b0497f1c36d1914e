#pragma once

#include "app/ApplicationState.h"
#include "app/history/ToolEntry.h"
#include "app/tools/AbstractTool.h"
#include "runtime/display/Stage.h"
#include "support/ControllerStandIn.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace velmora::testing {

// Tools drawn live with the pointer on a painting stand-in of a given size, alone on a stage of that
// size: the test hands the tool pressed last its moves and its release, as the controller does.
// The clocks, the tool options and the history start afresh in every test.
class LiveToolTest : public ::testing::Test {
protected:
    LiveToolTest(double width, double height)
        : stage(rt::Stage::create(width, height)), owner(ControllerStandIn::painting(width, height)) {}

    void SetUp() override {
        resetToolState();
        stage->addChild(owner);
    }
    void TearDown() override { resetToolState(); }

    void press(tools::AbstractTool& tool, rt::Point at) {
        pressed_ = &tool;
        tool.begin(*owner, {at});
    }
    void moveTo(rt::Point p) { pressed_->add({p}); }
    void release() { pressed_->end(); }
    // Presses at the first position, moves through the others and releases; gives the filed impact.
    tools::Impact drag(tools::AbstractTool& tool, const std::vector<rt::Point>& path) {
        press(tool, path.front());
        for (std::size_t i = 1; i < path.size(); ++i)
            moveTo(path[i]);
        release();
        return filed(tool);
    }
    // The impact the tool filed last; empty when it filed none.
    static tools::Impact filed(const tools::AbstractTool& tool) {
        const auto entry = tool.toolEntry();
        return entry ? entry->entryPoints() : tools::Impact{};
    }

    rt::StagePtr stage;
    std::shared_ptr<ControllerStandIn> owner;

private:
    tools::AbstractTool* pressed_ = nullptr;
};

} // namespace velmora::testing
