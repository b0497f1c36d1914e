#include "app/export/ComposedPicture.h"

#include "app/utils/TessaroWatermark.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/render/Raster.h"

#include <cmath>
#include <vector>

namespace velmora::export_ {

namespace {

// The visible selection frames under node: they are for editing and stay out of the picture.
void collectFrames(const rt::DisplayObject& node, std::vector<rt::DisplayObject*>& frames) {
    const auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&node);
    if (!container)
        return;
    for (int i = 0; i < container->numChildren(); ++i) {
        const auto child = container->getChildAt(i);
        if (child->name() == ComposedPicture::kEditingFrame && child->visible())
            frames.push_back(child.get());
        else
            collectFrames(*child, frames);
    }
}

} // namespace

ComposedPicture::ComposedPicture(const rt::DisplayObject& canvas, const rt::Rect& document)
    : canvas_(canvas), document_(document) {}

std::shared_ptr<rt::Raster> ComposedPicture::render(bool withFrame, double scale) const {
    const int width = int(std::floor(document_.width * scale));
    const int height = int(std::floor(document_.height * scale));
    if (width <= 0 || height <= 0)
        return nullptr;
    const int inset = withFrame ? kFrameSide : 0;
    auto raster = std::make_shared<rt::Raster>(width + (withFrame ? 2 * kFrameSide : 0),
                                               height + (withFrame ? kFrameSide + kFrameFoot : 0), false,
                                               0xFF000000 | kFrameColor);
    if (raster->disposed())
        return nullptr;
    raster->fillRect({double(inset), double(inset), document_.width * scale, document_.height * scale},
                     0xFFFFFFFF);
    if (withFrame) {
        rt::Matrix corner;
        corner.translate(raster->width(), raster->height());
        raster->draw(utils::TessaroWatermark::instance(), corner, {}, std::nullopt, true);
    }
    rt::Matrix place;
    place.scale(scale, scale);
    place.translate(inset, inset);
    std::vector<rt::DisplayObject*> frames;
    collectFrames(canvas_, frames);
    for (auto* frame : frames)
        frame->setVisible(false);
    raster->draw(canvas_, place, {}, std::nullopt, true);
    for (auto* frame : frames)
        frame->setVisible(true);
    return raster;
}

} // namespace velmora::export_
