/*
 * Keeps the pickers on screen in step with a PickerSwitch. follow compares the switch with the
 * lists held here, closes those that no longer match and then builds the missing ones, while fit
 * only resizes those already open. A click travels from the list through chosenNode to the Choice
 * given when that list was opened.
 */
#include "app/controller/PickerLists.h"

#include "app/events/AdvancedEvent.h"

#include <algorithm>
#include <cmath>

namespace velmora::controller {

using userinterface::pickers::BrushCustomList;
using userinterface::pickers::MaterialCustomList;
using userinterface::pickers::PickerList;

PickerLists::~PickerLists() {
    closeBrushList();
    closeMaterialList();
}

void PickerLists::follow(const PickerSwitch& pickers, const Place& place, const Choice& choice) {
    // Going from "brush" to "eraser" also closes the list here, and it is rebuilt below for the
    // new use.
    if (brushList_ && brushUse_ != pickers.brushlistMode())
        closeBrushList();
    if (materialList_ && !pickers.materialListOpen())
        closeMaterialList();
    // Closing comes before this check, so it works without a host; insert below dereferences the
    // host.
    if (!place.host)
        return;
    if (!brushList_ && !pickers.brushlistMode().isEmpty())
        openBrushList(pickers.brushlistMode(), place, choice);
    if (!materialList_ && pickers.materialListOpen())
        openMaterialList(place, choice);
}

void PickerLists::fit(const StageSize& stageSize) {
    if (brushList_)
        size(*brushList_, stageSize, true);
    if (materialList_)
        size(*materialList_, stageSize, false);
}

namespace {

PickerLists::StoragePtr chosenNode(rt::Event& event) {
    const auto* click = event.as<events::AdvancedEvent>();
    return click ? click->data().as<utils::configreader::datalayer::IStorage>() : nullptr;
}

} // namespace

void PickerLists::openBrushList(const QString& use, const Place& place, const Choice& choice) {
    brushList_ = BrushCustomList::create(place.brushContext);
    brushUse_ = use;
    brushList_->updateList(place.brushes);
    // The handler copies choice, because it runs long after the reference passed to follow has
    // ended.
    brushListening_.on(*brushList_, userinterface::CustomUIList::ITEM_CLICK,
                       [choice](rt::Event& event) { choice(true, chosenNode(event)); });
    insert(*brushList_, place, 2);
    size(*brushList_, place.size, true);
}

void PickerLists::openMaterialList(const Place& place, const Choice& choice) {
    materialList_ = MaterialCustomList::create(place.materialContext);
    materialList_->updateList(place.materials);
    materialListening_.on(*materialList_, userinterface::CustomUIList::ITEM_CLICK,
                          [choice](rt::Event& event) { choice(false, chosenNode(event)); });
    insert(*materialList_, place, 1);
    size(*materialList_, place.size, false);
}

void PickerLists::closeBrushList() {
    // Listening ends before destroy, so nothing the list dispatches while closing reaches the
    // choice handler.
    brushListening_.clear();
    if (brushList_)
        brushList_->destroy();
    brushList_.reset();
    brushUse_.clear();
}

void PickerLists::closeMaterialList() {
    materialListening_.clear();
    if (materialList_)
        materialList_->destroy();
    materialList_.reset();
}

void PickerLists::insert(PickerList& list, const Place& place, int above) {
    rt::DisplayObjectContainer& host = *place.host;
    const int canvas = host.getChildIndex(place.canvas);
    // The clamp keeps the index valid: with the canvas last of four children, at 3, the brush list
    // asks for 5 and gets 4, the end.
    host.addChildAt(list.sharedPtr(), std::clamp(canvas + above, 0, host.numChildren()));
}

// The rows, 500 wide at x = -250, centred on the application's width.
void PickerLists::size(PickerList& list, const StageSize& stageSize, bool roundX) {
    // A width of 465 puts the brush list at 232 and the material list at 232.5.
    list.setX(roundX ? std::floor(stageSize.width / 2) : stageSize.width / 2);
    list.setY(0);
    list.updateSize({0, 0, stageSize.width, stageSize.height - kToolbarHeight});
}

} // namespace velmora::controller
