/*
 * Keeps two copies of one growing line in step: a hidden vector shape for rasterising and a live
 * stroke for the screen. Both receive the same moveTo and lineTo calls. The clip shape is a
 * sibling of the holder rather than a child, so it is placed when the holder is added to a parent
 * and has to be taken out by destroy.
 */
#include "app/tools/penciltool/PencilSpriteHolder.h"

#include "runtime/events/Event.h"
#include "runtime/render/Raster.h"

#include <cmath>

namespace velmora::tools::penciltool {

std::shared_ptr<PencilSpriteHolder> PencilSpriteHolder::create(const rt::Rect& documentSize,
                                                               const rt::LiveStroke::Style& style) {
    auto holder = std::shared_ptr<PencilSpriteHolder>(new PencilSpriteHolder(documentSize, style));
    // The listener is stored in the holder itself, so it captures a raw pointer; a shared one
    // would keep the holder alive through its own member. The target test passes over ADDED events
    // that concern other objects.
    holder->added_ = holder->listen(rt::Event::ADDED, [raw = holder.get()](rt::Event& event) {
        if (event.target() == raw)
            raw->placeClip();
    });
    holder->addChild(holder->line_)->setVisible(false);
    holder->addChild(holder->shown_);
    return holder;
}

PencilSpriteHolder::PencilSpriteHolder(const rt::Rect& documentSize, const rt::LiveStroke::Style& style)
    : clip_(rt::Shape::create()), line_(rt::Shape::create()),
      shown_(rt::LiveStroke::create(int(std::ceil(documentSize.width)), int(std::ceil(documentSize.height)),
                                    style)) {
    setMouseEnabled(false);
    setMouseChildren(false);
    clip_->graphics().beginFill(0);
    clip_->graphics().drawRect(0, 0, documentSize.width, documentSize.height);
    clip_->graphics().endFill();
    setMask(clip_);
    line_->graphics().lineStyle(style.width, style.color, style.alpha);
}

PencilSpriteHolder::~PencilSpriteHolder() = default;

void PencilSpriteHolder::moveTo(double x, double y) {
    line_->graphics().moveTo(x, y);
    shown_->moveTo(x, y);
}

void PencilSpriteHolder::lineTo(double x, double y) {
    line_->graphics().lineTo(x, y);
    shown_->lineTo(x, y);
}

// The raster is the document's size, so drawing the unclipped line into it clips it all the same.
void PencilSpriteHolder::rasterise(rt::Raster& raster) const {
    raster.draw(*line_, {}, {}, std::nullopt, true);
}

// After destroy the mask is null, so a later call leaves the clip shape out of the tree.
void PencilSpriteHolder::placeClip() {
    if (parent() && mask())
        parent()->addChild(clip_);
}

void PencilSpriteHolder::destroy() {
    if (rt::DisplayObjectContainer* holder = clip_->parent())
        holder->removeChild(clip_);
    setMask(nullptr);
    added_.reset();
}

} // namespace velmora::tools::penciltool
