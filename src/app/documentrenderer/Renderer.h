#pragma once

#include "app/documentrenderer/IRenderer.h"

namespace velmora {
class IVelmora;
}

namespace velmora::documentrenderer {

// The controller's renderer. Tools draw straight into the layer's raster, so there is nothing left to
// render: render() draws nothing.
class Renderer : public IRenderer {
public:
    // Keeps a reference to the controller, which owns this renderer and outlives it.
    explicit Renderer(IVelmora& controller) : controller_(controller) {}

    void render(const tools::ITool* tool) override;
    IVelmora& controller() const { return controller_; }

private:
    IVelmora& controller_;
};

} // namespace velmora::documentrenderer
