/*
 * Builds a sprite around one inner shape and turns pointer input off for both.
 */
#include "app/tools/materialtool/MaterialSpriteHolder.h"

namespace velmora::tools::materialtool {

std::shared_ptr<MaterialSpriteHolder> MaterialSpriteHolder::create() {
    auto holder = std::shared_ptr<MaterialSpriteHolder>(new MaterialSpriteHolder());
    // Added once a shared_ptr owns the holder, which is not yet so inside the constructor.
    holder->addChild(holder->inner_);
    return holder;
}

MaterialSpriteHolder::MaterialSpriteHolder() : inner_(rt::Shape::create()) {
    setMouseEnabled(false);
    setMouseChildren(false);
}

MaterialSpriteHolder::~MaterialSpriteHolder() = default;

} // namespace velmora::tools::materialtool
