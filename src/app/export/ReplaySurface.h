#pragma once

#include "app/tools/IDrawingSurface.h"

namespace velmora {
class IVelmora;
}
namespace velmora::history {
class Painting;
}

namespace velmora::export_ {

// The surface a replayed history draws on beside the live canvas: the layers of a painting of its
// own, the controller's text fields, no material choice, and no colour sent to the palette. Its
// raster is scale times the document's size (1 for a replay at the document's size), and so is the
// document it gives.
class ReplaySurface : public tools::IDrawingSurface {
public:
    // owner and painting outlive the surface; the document is owner's at construction, scaled.
    ReplaySurface(IVelmora& owner, history::Painting& painting, double scale);

    std::shared_ptr<layers::ILayer> layer(const QString& type, bool doNotInsist = false) override;
    const rt::Rect& documentSize() const override { return document_; }
    double rasterScale() const override { return scale_; }
    std::optional<QString> materialId() override { return std::nullopt; }
    rt::DisplayObjectPtr placedObject(const rt::Record& data) override;
    // A replay selects no tool and picks no colour: the live workspace keeps its own.
    void selectToolById(const QString&) override {}
    void raisePickedColor(unsigned) override {}

private:
    IVelmora& owner_;
    history::Painting& painting_;
    double scale_;
    rt::Rect document_;
};

} // namespace velmora::export_
