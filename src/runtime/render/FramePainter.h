#pragma once

#include "runtime/core/Matrix.h"

#include <QImage>
#include <cstdint>
#include <optional>

namespace rt {

class Stage;

// Paints frames of a stage for a host, and only when something changed: an idle stage costs one
// comparison per frame. The target is first filled with the background colour.
class FramePainter {
public:
    explicit FramePainter(unsigned background = 0xFFFFFFFF) : background_(background) {}

    // Paints stage into target when the scene revision, the target's size or the placement (stage
    // units to target pixels) changed since this painter's last frame; returns whether it painted.
    bool paintIfChanged(const Stage& stage, QImage& target, const Matrix& placement = {});
    // Paints a frame whatever changed.
    void paint(const Stage& stage, QImage& target, const Matrix& placement = {});

private:
    unsigned background_;
    std::optional<std::uint64_t> revision_;
    QSize size_;
    Matrix placement_;
};

} // namespace rt
