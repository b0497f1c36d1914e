/*
 * Keeps one navigate button in a static slot, filled by the first instance() call and emptied by
 * resetInstance().
 */
#include "app/userinterface/NavigateController.h"

#include "art/NavigateArt.h"

namespace velmora::userinterface {

namespace {

std::shared_ptr<NavigateController>& slot() {
    static std::shared_ptr<NavigateController> button;
    return button;
}

} // namespace

const std::shared_ptr<NavigateController>& NavigateController::instance() {
    if (!slot())
        slot() = std::shared_ptr<NavigateController>(new NavigateController());
    return slot();
}

void NavigateController::resetInstance() {
    // The old button leaves its parent before the slot lets go, so it doesn't stay in the tree
    // beside its successor.
    if (slot() && slot()->parent())
        slot()->parent()->removeChild(slot());
    slot().reset();
}

NavigateController::NavigateController() {
    setName(NAME);
    setMouseChildren(false);
    art::NavigateArt::draw(*this);
    setVisible(false);
}

} // namespace velmora::userinterface
