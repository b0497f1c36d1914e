/*
 * Wraps a piece of art, remembers its unscaled size and fits it to the stage on arrival and at
 * each resize. It takes no mouse input, neither itself nor through its children.
 */
#include "app/userinterface/AppBackground.h"

#include "art/BackgroundArt.h"
#include "runtime/display/Stage.h"

#include <algorithm>
#include <cmath>

namespace velmora::userinterface {

std::shared_ptr<AppBackground> AppBackground::create() {
    return create(art::BackgroundArt::backdrop());
}

std::shared_ptr<AppBackground> AppBackground::create(rt::DisplayObjectPtr art) {
    std::shared_ptr<AppBackground> backdrop(new AppBackground());
    backdrop->setName(QStringLiteral("app_background"));
    backdrop->setMouseEnabled(false);
    backdrop->setMouseChildren(false);
    backdrop->addChild(art);
    // Measured while the scale is still 1; cover divides by these values, so the art must have a
    // width and height above zero.
    backdrop->size_ = {0, 0, backdrop->width(), backdrop->height()};
    // The raw pointer keeps the backdrop from owning itself through its own listener.
    backdrop->placement_ =
        backdrop->listen(rt::Event::ADDED_TO_STAGE, [raw = backdrop.get()](rt::Event&) { raw->onAddedToStage(); });
    return backdrop;
}

void AppBackground::onAddedToStage() {
    rt::Stage& stage = *this->stage();
    resize_ = stage.listen(rt::Event::RESIZE, [this](rt::Event&) {
        if (const rt::Stage* s = this->stage())
            cover(s->stageWidth(), s->stageHeight());
    });
    cover(stage.stageWidth(), stage.stageHeight());
}

void AppBackground::cover(double stageWidth, double stageHeight) {
    // The larger ratio wins: 1000 x 500 art on an 800 x 600 stage gets 1.2, becomes 1200 x 600 and
    // starts at x -200.
    const double scale = std::max(stageWidth / size_.width, stageHeight / size_.height);
    setScaleX(scale);
    setScaleY(scale);
    setX(std::floor((stageWidth - size_.width * scale) / 2));
    setY(std::floor((stageHeight - size_.height * scale) / 2));
}

} // namespace velmora::userinterface
