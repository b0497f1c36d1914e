#pragma once

#include "runtime/display/Sprite.h"

#include <memory>

namespace velmora {

// The node that carries the painting's layers; its x, y and uniform scale are the view of the
// document. Layers ignore the pointer, so the container answers for touches anywhere over them,
// after any interactive child of a layer (a text field being edited) has had its chance.
class LayerContainer : public rt::Sprite {
public:
    static std::shared_ptr<LayerContainer> create();

    // True over the area its layers cover.
    bool hitTestContent(rt::Point local) const override;

protected:
    LayerContainer() = default;
};

using LayerContainerPtr = std::shared_ptr<LayerContainer>;

} // namespace velmora
