#pragma once

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Listener.h"

#include <memory>

namespace velmora {
class IVelmora;
}

namespace velmora::tools::penciltool {

// The pencil's overlay: the line being drawn as vector strokes, on top of the layer until it enters
// the raster. It ignores the pointer and is clipped to the document as it was when the holder was
// made; the clip shape joins whatever parent the holder is added to.
class PencilSpriteHolder : public rt::Sprite {
public:
    // Builds an empty holder, owned by the caller, clipped to document's documentSize.
    static std::shared_ptr<PencilSpriteHolder> create(const IVelmora& document);
    ~PencilSpriteHolder() override;

    // The drawing context of the line.
    rt::Graphics& g() { return graphics(); }
    // Lets the whole line paint unclipped, as when it is drawn into a raster of the document's size.
    void detachClip();
    // Takes the clip shape out of its parent and detaches it.
    void destroy();

protected:
    explicit PencilSpriteHolder(const IVelmora& document);

private:
    void placeClip();

    std::shared_ptr<rt::Shape> clip_;
    rt::Listener added_;
};

using PencilSpriteHolderPtr = std::shared_ptr<PencilSpriteHolder>;

} // namespace velmora::tools::penciltool
