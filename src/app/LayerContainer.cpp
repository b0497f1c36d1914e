/*
 * Makes layer containers and counts a point as hit when it lies within the container's own bounds.
 */
#include "app/LayerContainer.h"

namespace velmora {

std::shared_ptr<LayerContainer> LayerContainer::create() {
    return std::shared_ptr<LayerContainer>(new LayerContainer());
}

bool LayerContainer::hitTestContent(rt::Point local) const {
    return getBounds(this).contains(local);
}

} // namespace velmora
