#pragma once

#include "runtime/core/Rect.h"
#include "runtime/display/LiveStroke.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Listener.h"

#include <memory>

namespace rt {
class Raster;
}

namespace velmora::tools::penciltool {

// The pencil's overlay: the line being drawn, on top of the layer until it enters the raster. It
// holds the line twice: as vector strokes, the one path that is rasterised at the end (and in
// every replay), and as a live stroke, which is what the screen shows meanwhile at the cost of the
// newest segment. It ignores the pointer and is clipped to the document as it was when the holder
// was made; the clip shape joins whatever parent the holder is added to.
class PencilSpriteHolder : public rt::Sprite {
public:
    // Builds an empty holder, owned by the caller, for a line in style over a document of size.
    static std::shared_ptr<PencilSpriteHolder> create(const rt::Rect& documentSize,
                                                      const rt::LiveStroke::Style& style);
    ~PencilSpriteHolder() override;

    // Starts the line at a point of the document.
    void moveTo(double x, double y);
    // Adds a segment from the line's last point.
    void lineTo(double x, double y);
    // Draws the whole line into raster, unclipped, as one path.
    void rasterise(rt::Raster& raster) const;
    // Takes the clip shape out of its parent and detaches it.
    void destroy();

protected:
    PencilSpriteHolder(const rt::Rect& documentSize, const rt::LiveStroke::Style& style);

private:
    void placeClip();

    std::shared_ptr<rt::Shape> clip_;
    // Hidden, but kept in the tree so that it is rasterised at the stage's quality.
    std::shared_ptr<rt::Shape> line_;
    rt::LiveStrokePtr shown_;
    rt::Listener added_;
};

using PencilSpriteHolderPtr = std::shared_ptr<PencilSpriteHolder>;

} // namespace velmora::tools::penciltool
