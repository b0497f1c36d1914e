/*
 * Positions the canvas's shadow and draws it again only for a new size.
 */
#include "app/userinterface/ContainerShadow.h"

#include "art/BackgroundArt.h"

namespace velmora::userinterface {

std::shared_ptr<ContainerShadow> ContainerShadow::create() {
    std::shared_ptr<ContainerShadow> shadow(new ContainerShadow());
    shadow->setName(QStringLiteral("container_shadow"));
    return shadow;
}

void ContainerShadow::fit(const rt::Rect& area) {
    setX(area.x);
    setY(area.y);
    // The stored size starts at -1 by -1, so the first call draws; a mere move ends here.
    if (area.width == width_ && area.height == height_)
        return;
    width_ = area.width;
    height_ = area.height;
    art::BackgroundArt::drawShadow(graphics(), width_, height_);
}

} // namespace velmora::userinterface
