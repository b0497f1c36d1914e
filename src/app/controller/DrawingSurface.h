#pragma once

#include "app/tools/IDrawingSurface.h"

namespace velmora {
class IVelmora;
}

namespace velmora::controller {

// The surface the controller hands its tools: each call goes to the controller's own layers,
// document, material choice and events, so that the tools need nothing else of it.
class DrawingSurface : public tools::IDrawingSurface {
public:
    // owner outlives the surface.
    explicit DrawingSurface(IVelmora& owner) : owner_(owner) {}

    // The controller's requestLayer.
    std::shared_ptr<layers::ILayer> layer(const QString& type, bool doNotInsist = false) override;
    const rt::Rect& documentSize() const override;
    std::optional<QString> materialId() override;
    rt::DisplayObjectPtr placedObject(const rt::Record& data) override;
    void selectToolById(const QString& toolId) override;
    void raisePickedColor(unsigned color) override;

private:
    IVelmora& owner_;
};

} // namespace velmora::controller
