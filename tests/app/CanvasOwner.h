/*
 * Answers the controller interface from one display node whose sizes a test sets, so that canvas
 * code can run without the real controller. A test puts the node on a stage and sets a size, and
 * listeners hear of it from the node itself, since events() hands back this same object. Layers,
 * tools and materials are answered with null and the commands do nothing, so code that needs a
 * real one cannot be run on it.
 */
#pragma once

#include "app/IVelmora.h"
#include "app/documentrenderer/Renderer.h"
#include "app/events/AdvancedEvent.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

#include <memory>

namespace velmora::testing {

// A controller stand-in for the canvas: a display node with a stage size and a document size that
// a test sets, raising "stage_resize" and "document_resize" as the controller does.
class CanvasOwner : public rt::Sprite, public IVelmora {
public:
    // The private constructor rules out std::make_shared, hence the plain new.
    static std::shared_ptr<CanvasOwner> create() { return std::shared_ptr<CanvasOwner>(new CanvasOwner()); }

    rt::EventDispatcher& events() override { return *this; }
    utils::configreader::datalayer::StoragePtr config() const override { return nullptr; }
    const StageSize& size() const override { return size_; }
    const rt::Rect& documentSize() const override { return document_; }
    std::shared_ptr<layers::ILayer> activeLayer() const override { return nullptr; }
    tools::ToolClass* activeToolClass() const override { return nullptr; }
    utils::configreader::datalayer::StoragePtr activeMaterial() override { return nullptr; }
    rt::Point mousePointer(int) const override { return {}; }
    rt::Stage* documentStage() const override { return stage(); }
    documentrenderer::IRenderer& renderer() override { return renderer_; }
    std::shared_ptr<tools::ITool> getToolById(const QString&, const rt::Record&) override { return nullptr; }
    std::shared_ptr<layers::ILayer> requestLayer(const QString&, bool) override { return nullptr; }
    rt::DisplayObjectPtr createVectorObject(layers::ILayer*, const rt::Record&, bool) override {
        return nullptr;
    }
    void clear() override {}
    void selectToolById(const QString&) override {}

    void setStageSize(const StageSize& size) {
        // Stored before the event goes out, so a listener that calls size() already reads the new
        // value.
        size_ = size;
        dispatchEvent(events::AdvancedEvent(QStringLiteral("stage_resize")));
    }
    void setDocumentSize(const rt::Rect& document) {
        document_ = document;
        dispatchEvent(events::AdvancedEvent(QStringLiteral("document_resize")));
    }

private:
    CanvasOwner() = default;

    StageSize size_;
    rt::Rect document_;
    // Declared last because it is handed this object during construction, when both sizes above
    // already exist.
    documentrenderer::Renderer renderer_{*this};
};

} // namespace velmora::testing
