#pragma once

#include "runtime/display/Stage.h"
#include "runtime/input/InputRouter.h"
#include "runtime/render/FramePainter.h"

#include <QImage>
#include <QSize>

namespace rt {

// What the window host and the headless host share: the stage, the router its input goes through,
// and the picture of the last painted frame, repainted only after a change.
class StageHost {
public:
    // A stage of size in units, painted at pixelRatio device pixels per unit.
    explicit StageHost(QSize size, qreal pixelRatio = 1);

    Stage& stage() { return *stage_; }
    const StagePtr& stagePtr() const { return stage_; }
    InputRouter& input() { return router_; }

    // Sets the stage size (raising "resize" when it changes) and the frame's pixel ratio.
    void resize(QSize size, qreal pixelRatio = 1);
    // Repaints the frame when the scene or the size changed since the last paint; returns whether it did.
    bool paintIfChanged() { return painter_.paintIfChanged(*stage_, frame_); }
    // The area of the frame the last paint covered, in device pixels.
    const QRegion& painted() const { return painter_.painted(); }
    // The last painted frame, in device pixels with its devicePixelRatio set.
    const QImage& frame() const { return frame_; }

private:
    StagePtr stage_;
    InputRouter router_;
    FramePainter painter_;
    QImage frame_;
};

} // namespace rt
