/*
 * Centres a window on the owner's size and stretches its background over it, once at construction
 * and again on STAGE_RESIZE until destroy() ends the listening.
 */
#include "app/rate/SimpleWindow.h"

#include "app/IVelmora.h"
#include "art/LikeArt.h"

#include <cmath>

namespace velmora::rate {

SimpleWindow::SimpleWindow(IVelmora& owner, rt::SpritePtr art)
    : owner_(&owner), art_(addChild(std::move(art))),
      background_(art_->getChildByName(QStringLiteral("bg_cl"))) {
    resize_ = owner.events().listen(IVelmora::STAGE_RESIZE, [this](rt::Event&) { layout(); });
    layout();
}

void SimpleWindow::layout() {
    const auto& size = owner_->size();
    // Rounding down keeps the origin on whole units: a width of 1081 gives 540.
    setX(std::floor(size.width / 2));
    setY(std::floor(size.height / 2));
    if (!background_)
        return;
    background_->setScaleX(size.width / art::LikeArt::kVeilSide);
    background_->setScaleY(size.height / art::LikeArt::kVeilSide);
}

void SimpleWindow::destroy() {
    // The listener goes first, because layout() dereferences owner_, which is null from the next
    // line on.
    resize_.reset();
    owner_ = nullptr;
    removeFromParent();
}

} // namespace velmora::rate
