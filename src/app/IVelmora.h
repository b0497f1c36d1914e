#pragma once

#include "app/events/EventNames.h"
#include "app/utils/configreader/datalayer/IStorage.h"
#include "runtime/core/Point.h"
#include "runtime/core/Record.h"
#include "runtime/core/Rect.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/events/EventDispatcher.h"

#include <QString>
#include <memory>

namespace rt {
class Stage;
}

namespace velmora {

namespace documentrenderer {
class IRenderer;
}
namespace layers {
class ILayer;
}
namespace tools {
class IDrawingSurface;
class ITool;
class ToolClass;
} // namespace tools

// The stage in the controller's terms: width and height in controller units, the unscaled pair in
// screen pixels.
struct StageSize {
    double width = 0;
    double height = 0;
    double unscaledWidth = 0;
    double unscaledHeight = 0;

    bool operator==(const StageSize&) const = default;
};

// What every tool, layer, panel and window knows of the application controller.
class IVelmora {
public:
    // Raised on the controller, without bubbling.
    static inline const QString& DOCUMENT_RESIZE = events::EventNames::DOCUMENT_RESIZE;
    static inline const QString& STAGE_RESIZE = events::EventNames::STAGE_RESIZE;
    // Raised, bubbling, after a successful gallery save: the controller may ask for a rating.
    static inline const QString& ASK_USER = events::EventNames::ASK_USER;
    static inline const QString& TOOL_UPDATE = events::EventNames::TOOL_UPDATE;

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
    // The layer tools draw into while it is in service; null otherwise.
    virtual std::shared_ptr<layers::ILayer> activeLayer() const = 0;
    // The tool type the next touch on the canvas creates; null before the first selection.
    virtual tools::ToolClass* activeToolClass() const = 0;
    // The chosen material entry; before a choice the first material; null when the configuration has
    // none.
    virtual utils::configreader::datalayer::StoragePtr activeMaterial() const = 0;
    // The surface the controller's tools draw on, live and in replay; owned by the controller.
    virtual tools::IDrawingSurface& drawingSurface() = 0;
    // The stage the controller is on; null off the stage.
    virtual rt::Stage* documentStage() const = 0;
    // The renderer the controller built in its set-up; owned by the controller.
    virtual documentrenderer::IRenderer& renderer() = 0;
    // A new tool, owned by the caller, of the type of the entry "config.tools.tool[id=toolId]",
    // built with no brush entry and data; null for "picker" and ids without an entry or a type.
    virtual std::shared_ptr<tools::ITool> getToolById(const QString& toolId, const rt::Record& data) = 0;
    // Only "IBitmapLayer" is served: the active layer when it is a bitmap layer; otherwise, unless
    // doNotInsist, the bitmap layer, which becomes the active one; null in every other case.
    virtual std::shared_ptr<layers::ILayer> requestLayer(const QString& type, bool doNotInsist = false) = 0;
    // A new placed object, owned by the caller, built from data by its "class" ("TextToolField": text
    // being placed, "ImageSprite": a picture for the vector layer); null for a class it does not
    // know or a failure while building.
    virtual rt::DisplayObjectPtr createVectorObject(layers::ILayer* layer, const rt::Record& data,
                                                    bool silently = false) = 0;
    // Closes and forgets the erase-all confirmation if one is open; opens nothing.
    virtual void clear() = 0;
    // Selects the tool of the entry "config.tools.tool[id=toolId]"; an id without an entry changes
    // nothing. Raises "tool_update" after a selection.
    virtual void selectToolById(const QString& toolId) = 0;
};

} // namespace velmora
