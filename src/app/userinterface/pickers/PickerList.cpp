/*
 * Supplies rows to the column list and keeps its scroll position in a variable owned by the
 * caller, which has to outlive the list. The constructor reads that variable to open there, and
 * each setScrollProgress() writes it back.
 */
#include "app/userinterface/pickers/PickerList.h"

#include "app/userinterface/pickers/PickerItem.h"
#include "art/PickerArt.h"

namespace velmora::userinterface::pickers {

PickerList::PickerList(double& remembered, PickerContext context)
    : CustomColumnList(kColumns, kItemWidth, kItemHeight, std::move(context.scale)), remembered_(remembered),
      activeChoice_(std::move(context.activeChoice)) {
    setOffset(kOffset);
    setScrollProgress(remembered_);
}

PickerList::~PickerList() = default;

columnlist::ColumnListItemPtr PickerList::constructItem(const StoragePtr&) {
    return PickerItem::create(activeChoice_);
}

void PickerList::setScrollProgress(double progress) {
    CustomColumnList::setScrollProgress(progress);
    remembered_ = progress;
}

void PickerList::updateList(StorageList entries) {
    CustomColumnList::updateList(std::move(entries));
    // Drawn after the base update, since the card's height is read from the list at this point.
    art::PickerArt::drawCard(container()->graphics(), containerHeight());
}

} // namespace velmora::userinterface::pickers
