#include "app/controller/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace velmora::controller {

ScreenFit ScreenFit::compute(double stageWidth, double stageHeight, double dpi, double docScale) {
    ScreenFit fit;
    fit.width = std::ceil(stageWidth);
    fit.height = std::ceil(stageHeight);
    const double dpiScale = std::max(dpi / 200, 0.8);
    fit.scale = std::min({fit.width / kLayoutWidth, fit.height / kLayoutHeight, dpiScale});
    // A window shrunk to nothing must not collapse the controller's transform.
    if (fit.scale <= 0)
        fit.scale = dpiScale;
    fit.large = fit.width > 600 && fit.height > 800;
    const double unscale = (fit.large ? 0.97 : 1.0) / fit.scale;
    fit.documentScale = unscale * docScale;
    return fit;
}

rt::Rect ScreenFit::documentArea(double width, double height, double scale, double docScale) {
    return {0, 0, width / docScale, (height - kBottomBand * scale) / docScale};
}

} // namespace velmora::controller
