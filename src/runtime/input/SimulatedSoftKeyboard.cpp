/*
 * Stands in for a real keyboard by computing a rectangle: height 200 on an 800 by 600 stage covers
 * y 400 to 600.
 */
#include "runtime/input/SimulatedSoftKeyboard.h"

#include "runtime/display/Stage.h"

namespace rt {

bool SimulatedSoftKeyboard::show(const std::shared_ptr<Stage>& stage) {
    ++requests_;
    if (height_ > 0)
        showAt(stage, {0, stage->stageHeight() - height_, stage->stageWidth(), height_});
    return true;
}

void SimulatedSoftKeyboard::hide() {
    setRectangle({});
}

void SimulatedSoftKeyboard::showAt(const std::shared_ptr<Stage>& stage, const Rect& rect) {
    // The stage comes first, because setRectangle reports to it.
    setStage(stage);
    setRectangle(rect);
}

} // namespace rt
