#include "runtime/host/StageHost.h"

namespace rt {

StageHost::StageHost(QSize size, qreal pixelRatio)
    : stage_(Stage::create(size.width(), size.height())), router_(stage_) {
    resize(size, pixelRatio);
}

void StageHost::resize(QSize size, qreal pixelRatio) {
    // The painter takes the image's pixel ratio into account, so the stage is placed in units.
    const QSize pixels = (QSizeF(size) * pixelRatio).toSize();
    if (frame_.size() != pixels || frame_.devicePixelRatio() != pixelRatio) {
        frame_ = QImage(pixels, QImage::Format_RGB32);
        frame_.setDevicePixelRatio(pixelRatio);
    }
    stage_->setStageSize(size.width(), size.height());
}

} // namespace rt
