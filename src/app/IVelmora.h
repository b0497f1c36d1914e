#pragma once

#include "app/utils/configreader/datalayer/IStorage.h"
#include "runtime/EventDispatcher.h"
#include "runtime/Rect.h"

namespace rt {
class Stage;
}

namespace velmora {

namespace documentrenderer {
class IRenderer;
}

// The stage in the controller's terms: width and height in controller units, the unscaled pair in
// screen pixels.
struct StageSize {
    double width = 0;
    double height = 0;
    double unscaledWidth = 0;
    double unscaledHeight = 0;

    bool operator==(const StageSize&) const = default;
};

// What every tool, layer, panel and window knows of the application controller. The operations on
// layers, tools and placed objects join this contract together with those parts.
class IVelmora {
public:
    virtual ~IVelmora() = default;

    // The controller as an event source: "document_resize", "stage_resize" and "tool_update" are
    // raised here, and requests that bubble up the display tree arrive here.
    virtual rt::EventDispatcher& events() = 0;
    // The configuration tree (its root holds "config"); null until "config.xml" has loaded.
    virtual utils::configreader::datalayer::StoragePtr config() const = 0;
    // The stage size of the last screen fit; all zero before the first.
    virtual const StageSize& size() const = 0;
    // The document: origin (0, 0), width and height in document units.
    virtual const rt::Rect& documentSize() const = 0;
    // The chosen material entry; before a choice the first material, which then stays chosen; null
    // when the configuration has none.
    virtual utils::configreader::datalayer::StoragePtr activeMaterial() = 0;
    // The stage the controller is on, where tools listen for moves and releases; null off the stage.
    virtual rt::Stage* documentStage() const = 0;
    // The renderer the controller built in its set-up; owned by the controller.
    virtual documentrenderer::IRenderer& renderer() = 0;
};

} // namespace velmora
