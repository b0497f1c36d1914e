#pragma once

#include "runtime/core/Rect.h"

namespace velmora::controller {

// How the interface fits a screen. The interface is laid out for 465 x 700 controller units; it is
// scaled to fill the screen, but never beyond what the screen's density warrants (dpi / 200, at
// least 0.8), so a large tablet shows more room rather than bigger buttons.
struct ScreenFit {
    static constexpr double kLayoutWidth = 465;
    static constexpr double kLayoutHeight = 700;
    // Controller units below the document kept for the toolbar.
    static constexpr double kBottomBand = 91;
    // The part of the document area a fitted canvas covers on large screens.
    static constexpr double kLargeCoverage = 0.97;

    // Whole screen pixels.
    double width = 0;
    double height = 0;
    // Screen pixels per controller unit: the controller's scale on both axes.
    double scale = 1;
    // The scale of the document container: back to screen pixels, reduced for wide documents, and
    // with a 3 % margin on large screens.
    double documentScale = 1;
    // Wider than 600 and taller than 800 pixels: the margin applies and quality is medium.
    bool large = false;

    // The fit of a stage of stageWidth x stageHeight pixels at dpi, for a document reduced by docScale.
    static ScreenFit compute(double stageWidth, double stageHeight, double dpi, double docScale);
    // The document area of a stage width x height: the part above the bottom band, at (0, 0), in
    // units of docScale. `scale` is how many of the stage's units make one controller unit.
    static rt::Rect documentArea(double width, double height, double scale = 1, double docScale = 1);

    // The scale of the document container that shows a document of that size whole above the
    // bottom band, with the margin of large screens; documentScale for the document create() makes.
    double documentScaleFor(const rt::Rect& document) const;

    // The part of the document area a fitted canvas covers along its tighter axis.
    double coverage() const { return large ? kLargeCoverage : 1.0; }
    // The stage size in controller units.
    double unitsWide() const { return width / scale; }
    double unitsHigh() const { return height / scale; }
};

} // namespace velmora::controller
