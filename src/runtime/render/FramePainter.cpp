#include "runtime/render/FramePainter.h"

#include "runtime/core/SceneRevision.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"

#include <QPainter>

namespace rt {

bool FramePainter::paintIfChanged(const Stage& stage, QImage& target, const Matrix& placement) {
    if (revision_ == SceneRevision::current() && size_ == target.size() && placement_ == placement)
        return false;
    paint(stage, target, placement);
    return true;
}

void FramePainter::paint(const Stage& stage, QImage& target, const Matrix& placement) {
    revision_ = SceneRevision::current();
    size_ = target.size();
    placement_ = placement;
    target.fill(QColor::fromRgba(background_));
    QPainter painter(&target);
    Renderer::render(painter, stage, stage.matrix() * placement, stage.colorTransformWithAlpha(),
                     Renderer::antialiasFor(stage));
}

} // namespace rt
