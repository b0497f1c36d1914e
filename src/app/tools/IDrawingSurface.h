#pragma once

#include "runtime/core/Record.h"
#include "runtime/core/Rect.h"
#include "runtime/display/DisplayObject.h"

#include <QString>
#include <memory>
#include <optional>

namespace velmora::layers {
class ILayer;
}

namespace velmora::tools {

// What a tool reaches of the painting it draws on, live and in replay; the tool never sees the
// controller behind it.
class IDrawingSurface {
public:
    virtual ~IDrawingSurface() = default;

    // "IBitmapLayer": the active layer when it is a bitmap layer; otherwise, unless doNotInsist, the
    // painting's bitmap layer, which becomes the active one. "IVectorLayer": the painting's layer of
    // placed objects while it is in service. Null in every other case.
    virtual std::shared_ptr<layers::ILayer> layer(const QString& type, bool doNotInsist = false) = 0;
    // The document: origin (0, 0), width and height in document units.
    virtual const rt::Rect& documentSize() const = 0;
    // Raster pixels per unit of the positions a tool draws at: 1, but for a replay rendered larger
    // than the records' own positions (a material's pattern follows the positions it was drawn at).
    virtual double rasterScale() const { return 1; }
    // The id of the material a new stroke paints with; none when there is no material to choose.
    virtual std::optional<QString> materialId() = 0;
    // A new placed object, owned by the caller, built from data by its "class" ("TextToolField": text
    // being placed, "ImageSprite": a picture on the vector layer); null for a class the surface does
    // not build.
    virtual rt::DisplayObjectPtr placedObject(const rt::Record& data) = 0;
    // Selects the tool of the id, as its toolbar button does (the image tool hands over to the
    // selection tool once a picture is placed).
    virtual void selectToolById(const QString& toolId) = 0;
    // Raises a colour taken from the painting, 0xRRGGBB, as a bubbling "forceColor" for the palette.
    virtual void raisePickedColor(unsigned color) = 0;
};

} // namespace velmora::tools
