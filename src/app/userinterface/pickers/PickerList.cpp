/*
 * Ties the scroll position to a variable that outlives the list: the constructor restores the
 * position from it, and setScrollProgress writes each new one back.
 */
#include "app/userinterface/pickers/PickerList.h"

#include "art/PickerArt.h"

namespace velmora::userinterface::pickers {

PickerList::PickerList(double& remembered)
    : CustomColumnList(kColumns, kItemWidth, kItemHeight), remembered_(remembered) {
    setOffset(kOffset);
    setScrollProgress(remembered_);
}

PickerList::~PickerList() = default;

void PickerList::setScrollProgress(double progress) {
    CustomColumnList::setScrollProgress(progress);
    remembered_ = progress;
}

void PickerList::updateList(StorageList entries) {
    CustomColumnList::updateList(std::move(entries));
    // Follows the base update, so the height is read after the new entries are in.
    art::PickerArt::drawCard(container()->graphics(), containerHeight());
}

} // namespace velmora::userinterface::pickers
