#pragma once

#include "app/IVelmora.h"
#include "app/controller/DrawingSurface.h"
#include "app/documentrenderer/Renderer.h"
#include "app/history/Painting.h"
#include "app/layers/bitmaplayer/BitmapLayer.h"
#include "runtime/display/Sprite.h"

#include <memory>

namespace velmora::testing {

// The application controller as tools, layers, panels and the history see it, for tests and
// benchmarks: a display node with a stage size and a document size that a caller sets, raising
// "stage_resize" and "document_resize" as the controller does. A painting one has a bitmap layer of
// the document's size, handed out while `serveLayer` is on. The active material and the active tool
// class are the caller's to set; text fields are built as the controller builds them unless
// `buildsTextFields` is off. It is its own drawing surface, the controller's kind, so that tools
// and history entries hold the stand-in itself.
class ControllerStandIn : public rt::Sprite, public IVelmora, public controller::DrawingSurface {
public:
    // No layer, a zero stage size and an empty document.
    static std::shared_ptr<ControllerStandIn> create();
    // A document of the given size with one bitmap layer, and a painting of its own on that layer,
    // made current.
    static std::shared_ptr<ControllerStandIn> painting(double width, double height);

    rt::EventDispatcher& events() override { return *this; }
    utils::configreader::datalayer::StoragePtr config() const override { return nullptr; }
    const StageSize& size() const override { return size_; }
    const rt::Rect& documentSize() const override { return document_; }
    std::shared_ptr<layers::ILayer> activeLayer() const override;
    tools::ToolClass* activeToolClass() const override { return toolClass; }
    utils::configreader::datalayer::StoragePtr activeMaterial() const override { return material; }
    tools::IDrawingSurface& drawingSurface() override { return *this; }
    rt::Stage* documentStage() const override { return stage(); }
    documentrenderer::IRenderer& renderer() override { return renderer_; }
    std::shared_ptr<tools::ITool> getToolById(const QString&, const rt::Record&) override { return nullptr; }
    // The bitmap layer while it is served, for "IBitmapLayer" only.
    std::shared_ptr<layers::ILayer> requestLayer(const QString& type, bool = false) override;
    // Text fields for "TextToolField" records while `buildsTextFields` is on; nothing else.
    rt::DisplayObjectPtr createVectorObject(layers::ILayer*, const rt::Record& data, bool = false) override;
    void clear() override {}
    void selectToolById(const QString&) override {}

    void setStageSize(const StageSize& size);
    void setDocumentSize(const rt::Rect& document);

    // The painting's layer and its pixels; only for a painting stand-in. The drawing surface's layer
    // by type stays in reach beside it.
    using controller::DrawingSurface::layer;
    const layers::bitmaplayer::BitmapLayerPtr& layer() const { return layer_; }
    // The painting's own history; only for a painting stand-in.
    const std::shared_ptr<history::Painting>& ownPainting() const { return painting_; }
    rt::Raster& raster() const { return *layer_->bitmap(); }

    bool serveLayer = true;
    bool buildsTextFields = true;
    utils::configreader::datalayer::StoragePtr material;
    tools::ToolClass* toolClass = nullptr;

private:
    explicit ControllerStandIn(const rt::Rect& document)
        : DrawingSurface(static_cast<IVelmora&>(*this)), document_(document) {}

    StageSize size_;
    rt::Rect document_;
    documentrenderer::Renderer renderer_{*this};
    layers::bitmaplayer::BitmapLayerPtr layer_;
    std::shared_ptr<history::Painting> painting_;
};

} // namespace velmora::testing
