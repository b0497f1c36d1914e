/*
 * Gives tools and the history a small working document to draw on, with a real bitmap layer and
 * renderer but no tools, vector objects or configuration. A test sets the public fields, and the
 * code under test reads them through IVelmora: the pointer by mousePointer, the material by
 * activeMaterial, and serveLayer by its effect on activeLayer and requestLayer. What was drawn can
 * then be read from raster().
 */
#pragma once

#include "app/IVelmora.h"
#include "app/documentrenderer/Renderer.h"
#include "app/layers/bitmaplayer/BitmapLayer.h"
#include "runtime/display/Sprite.h"

#include <memory>

namespace velmora::testing {

// A controller stand-in for tools and the history: a document of a given size
// with one bitmap layer, which it hands out while `serveLayer` is on, a
// pointer position a test moves and an active material a test chooses.
class PaintingOwner : public rt::Sprite, public IVelmora {
public:
    static std::shared_ptr<PaintingOwner> create(double width, double height) {
        // The layer is given a reference to the owner, so it is made once the constructor has
        // finished. Until then layer_ is null and raster() must not be called.
        auto owner = std::shared_ptr<PaintingOwner>(new PaintingOwner(width, height));
        owner->layer_ = layers::bitmaplayer::BitmapLayer::create(*owner);
        return owner;
    }

    rt::EventDispatcher& events() override { return *this; }
    utils::configreader::datalayer::StoragePtr config() const override { return nullptr; }
    const StageSize& size() const override { return size_; }
    const rt::Rect& documentSize() const override { return document_; }
    utils::configreader::datalayer::StoragePtr activeMaterial() override { return material; }
    rt::Stage* documentStage() const override { return stage(); }
    documentrenderer::IRenderer& renderer() override { return renderer_; }
    std::shared_ptr<layers::ILayer> activeLayer() const override { return serveLayer ? layer_ : nullptr; }
    tools::ToolClass* activeToolClass() const override { return nullptr; }
    std::shared_ptr<tools::ITool> getToolById(const QString&, const rt::Record&) override { return nullptr; }
    std::shared_ptr<layers::ILayer> requestLayer(const QString& type, bool = false) override {
        // Going through activeLayer makes this null as well while serveLayer is off; layer() and
        // raster() still reach the bitmap.
        return type == QStringLiteral("IBitmapLayer") ? activeLayer() : nullptr;
    }
    rt::DisplayObjectPtr createVectorObject(layers::ILayer*, const rt::Record&, bool) override {
        return nullptr;
    }
    void clear() override {}
    void selectToolById(const QString&) override {}
    // The touch index is ignored, so all touches share one position.
    rt::Point mousePointer(int = -1) const override { return pointer; }

    const layers::bitmaplayer::BitmapLayerPtr& layer() const { return layer_; }
    rt::Raster& raster() const { return *layer_->bitmap(); }

    bool serveLayer = true;
    rt::Point pointer;
    utils::configreader::datalayer::StoragePtr material;

private:
    // Only the document rectangle takes the given size; size() reports a default StageSize.
    PaintingOwner(double width, double height) : document_{0, 0, width, height} {}

    StageSize size_;
    rt::Rect document_;
    documentrenderer::Renderer renderer_{*this};
    layers::bitmaplayer::BitmapLayerPtr layer_;
};

} // namespace velmora::testing
