/*
 * Works out the interface scale from stage size and density, then the document scale that undoes
 * it. documentScaleFor repeats the last step for a given document, using documentArea.
 */
#include "app/controller/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace velmora::controller {

ScreenFit ScreenFit::compute(double stageWidth, double stageHeight, double dpi, double docScale) {
    ScreenFit fit;
    fit.width = std::ceil(stageWidth);
    fit.height = std::ceil(stageHeight);
    const double dpiScale = std::max(dpi / 200, 0.8);
    // At 930 x 1400 and 320 dpi the candidates are 2, 2 and 1.6, so density decides: 1.6.
    fit.scale = std::min({fit.width / kLayoutWidth, fit.height / kLayoutHeight, dpiScale});
    // A window shrunk to nothing must not collapse the controller's transform.
    if (fit.scale <= 0)
        fit.scale = dpiScale;
    fit.large = fit.width > 600 && fit.height > 800;
    const double unscale = fit.coverage() / fit.scale;
    fit.documentScale = unscale * docScale;
    return fit;
}

double ScreenFit::documentScaleFor(const rt::Rect& document) const {
    if (document.width <= 0 || document.height <= 0)
        return documentScale;
    const rt::Rect area = documentArea(width, height, scale);
    // The smaller ratio keeps the whole document visible; an empty one returned earlier, avoiding
    // division by zero.
    const double fill = std::min(area.width / document.width, area.height / document.height);
    return coverage() / scale * fill;
}

rt::Rect ScreenFit::documentArea(double width, double height, double scale, double docScale) {
    return {0, 0, width / docScale, (height - kBottomBand * scale) / docScale};
}

} // namespace velmora::controller
