#pragma once

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

#include <memory>

namespace velmora::tools::materialtool {

// The material tool's drawing surface: a node holding an inner shape whose drawing context the
// material draws into. The tool draws it into the raster and empties it after every point, so it
// never shows on screen. It ignores the pointer.
class MaterialSpriteHolder : public rt::Sprite {
public:
    // An empty surface, owned by the caller.
    static std::shared_ptr<MaterialSpriteHolder> create();
    ~MaterialSpriteHolder() override;

    // The drawing context of the inner shape.
    rt::Graphics& g() { return inner_->graphics(); }

protected:
    MaterialSpriteHolder();

private:
    std::shared_ptr<rt::Shape> inner_;
};

using MaterialSpriteHolderPtr = std::shared_ptr<MaterialSpriteHolder>;

} // namespace velmora::tools::materialtool
