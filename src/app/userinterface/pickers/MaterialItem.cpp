/*
 * Decides the active mark by comparing the row's node with the controller's active material;
 * without a controller or a node the row stays unmarked.
 */
#include "app/userinterface/pickers/MaterialItem.h"

#include "app/Velmora.h"

namespace velmora::userinterface::pickers {

bool MaterialItem::isActive(const StoragePtr& node) const {
    const auto controller = Velmora::instance();
    return controller && node && controller->activeMaterial() == node;
}

} // namespace velmora::userinterface::pickers
