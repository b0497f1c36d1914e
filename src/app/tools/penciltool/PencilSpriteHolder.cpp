#include "app/tools/penciltool/PencilSpriteHolder.h"

#include "app/IVelmora.h"
#include "runtime/events/Event.h"

namespace velmora::tools::penciltool {

std::shared_ptr<PencilSpriteHolder> PencilSpriteHolder::create(const IVelmora& document) {
    auto holder = std::shared_ptr<PencilSpriteHolder>(new PencilSpriteHolder(document));
    holder->added_ = holder->listen(rt::Event::ADDED, [raw = holder.get()](rt::Event& event) {
        if (event.target() == raw)
            raw->placeClip();
    });
    return holder;
}

PencilSpriteHolder::PencilSpriteHolder(const IVelmora& document) : clip_(rt::Shape::create()) {
    setMouseEnabled(false);
    setMouseChildren(false);
    const rt::Rect& area = document.documentSize();
    clip_->graphics().beginFill(0);
    clip_->graphics().drawRect(0, 0, area.width, area.height);
    clip_->graphics().endFill();
    setMask(clip_);
}

PencilSpriteHolder::~PencilSpriteHolder() = default;

void PencilSpriteHolder::placeClip() {
    if (parent() && mask())
        parent()->addChild(clip_);
}

void PencilSpriteHolder::detachClip() {
    setMask(nullptr);
}

void PencilSpriteHolder::destroy() {
    if (rt::DisplayObjectContainer* holder = clip_->parent())
        holder->removeChild(clip_);
    detachClip();
    added_.reset();
}

} // namespace velmora::tools::penciltool
