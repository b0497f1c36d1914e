#pragma once

#include "runtime/core/Matrix.h"
#include "runtime/render/DamageTracker.h"

#include <QImage>
#include <cstdint>
#include <optional>

namespace rt {

class Stage;

// Paints frames of a stage for a host, and only what changed: an idle stage costs one comparison per
// frame, and a change anywhere else (a node off this stage) costs a walk of the tree. After a change
// only the damaged area (see DamageTracker) is filled with the background colour and repainted.
class FramePainter {
public:
    explicit FramePainter(unsigned background = 0xFFFFFFFF) : background_(background) {}

    // Repaints what changed in stage since this painter's last frame into target, which must hold
    // that frame; the whole frame when the target's size or the placement (stage units to target
    // pixels) changed. Returns whether it painted anything.
    bool paintIfChanged(const Stage& stage, QImage& target, const Matrix& placement = {});
    // Paints a whole frame whatever changed.
    void paint(const Stage& stage, QImage& target, const Matrix& placement = {});
    // The area the last paint covered, in target pixels.
    const QRegion& painted() const { return painted_; }

private:
    unsigned background_;
    std::optional<std::uint64_t> revision_;
    QSize size_;
    Matrix placement_;
    DamageTracker damage_;
    QRegion painted_;

    void paintArea(const Stage& stage, QImage& target, const QRegion& area);
};

} // namespace rt
