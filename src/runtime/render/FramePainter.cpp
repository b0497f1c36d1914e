/*
 * Compares the scene revision, target size and placement with those of the last frame. On a
 * difference the damage tracker yields a region, which is cleared and rendered again. The new
 * values are stored before that, so a change that damages nothing is not walked again.
 */
#include "runtime/render/FramePainter.h"

#include "runtime/core/SceneRevision.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"

#include <QPainter>

namespace rt {

bool FramePainter::paintIfChanged(const Stage& stage, QImage& target, const Matrix& placement) {
    if (revision_ == SceneRevision::current() && size_ == target.size() && placement_ == placement)
        return false;
    if (!revision_ || size_ != target.size() || placement_ != placement)
        damage_.reset();
    revision_ = SceneRevision::current();
    size_ = target.size();
    placement_ = placement;
    QRegion area = damage_.damage(stage, placement, target.rect());
    if (area.isEmpty())
        return false;
    // Beyond half the frame, one plain repaint costs less than following the damage's outline.
    const QRect box = area.boundingRect();
    // In a 100 by 100 target, a 60 by 90 box gives 10800 against 10000 and repaints everything; 50
    // by 100 ties and keeps its region.
    if (qint64(box.width()) * box.height() * 2 > qint64(target.width()) * target.height())
        area = target.rect();
    paintArea(stage, target, area);
    return true;
}

void FramePainter::paint(const Stage& stage, QImage& target, const Matrix& placement) {
    // A painter with no last frame repaints everything.
    revision_ = std::nullopt;
    paintIfChanged(stage, target, placement);
}

void FramePainter::paintArea(const Stage& stage, QImage& target, const QRegion& area) {
    painted_ = area;
    QPainter painter(&target);
    if (area != QRegion(target.rect()))
        painter.setClipRegion(area);
    // Source replaces the old pixels even under a translucent background, where SourceOver would
    // let the last frame show through.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(area.boundingRect(), QColor::fromRgba(background_));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    Renderer::render(painter, stage, stage.matrix() * placement_, stage.colorTransformWithAlpha(),
                     Renderer::antialiasFor(stage));
}

} // namespace rt
