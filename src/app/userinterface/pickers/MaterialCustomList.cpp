/*
 * Makes a new MaterialItem for a row of the list, whichever node it is given.
 */
#include "app/userinterface/pickers/MaterialCustomList.h"

#include "app/userinterface/pickers/MaterialItem.h"

namespace velmora::userinterface::pickers {

columnlist::ColumnListItemPtr MaterialCustomList::constructItem(const StoragePtr&) {
    return MaterialItem::create();
}

} // namespace velmora::userinterface::pickers
