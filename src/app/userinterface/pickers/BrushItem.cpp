/*
 * Compares a row's node with the active brush; without a controller or a node the row is not
 * active.
 */
#include "app/userinterface/pickers/BrushItem.h"

#include "app/Velmora.h"

namespace velmora::userinterface::pickers {

bool BrushItem::isActive(const StoragePtr& node) const {
    const auto controller = Velmora::instance();
    return controller && node && controller->activeBrush() == node;
}

} // namespace velmora::userinterface::pickers
