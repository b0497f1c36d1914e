/*
 * Makes a new BrushItem for a row, whichever node the row is for.
 */
#include "app/userinterface/pickers/BrushCustomList.h"

#include "app/userinterface/pickers/BrushItem.h"

namespace velmora::userinterface::pickers {

columnlist::ColumnListItemPtr BrushCustomList::constructItem(const StoragePtr&) {
    return BrushItem::create();
}

} // namespace velmora::userinterface::pickers
