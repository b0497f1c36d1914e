#pragma once

#include "app/optionspackage/elements/IntensityElement.h"
#include "app/optionspackage/elements/SizeElement.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Subscriptions.h"

namespace velmora::userinterface {

// The group of the size and intensity sliders on the bottom toolbar ("size_el_cl", "alpha_el_cl"),
// standing side by side over the left of the canvas, above the tool row. The sliders'
// "scroll_start" and "scroll_complete" stop here and go no further up the tree.
class SizeAlpha : public rt::Sprite {
public:
    static inline const QString SCROLL_START = QStringLiteral("scroll_start");
    static inline const QString SCROLL_COMPLETE = QStringLiteral("scroll_complete");

    // Where the sliders stand, from the group's origin at the middle of the toolbar: their tracks'
    // tops, and their distance from the toolbar's left edge.
    static constexpr double kSliderTop = -270;
    static constexpr double kSizeFromLeft = 34;
    static constexpr double kIntensityFromLeft = 86;

    static std::shared_ptr<SizeAlpha> create();

    // Keeps the sliders at their distance from the left edge of a toolbar of that width, the
    // group's origin being at its middle.
    void updateSize(double width);
    // Shows the values of the tool class that became active on both sliders.
    void refresh(tools::ToolClass* tool);

    const std::shared_ptr<optionspackage::elements::SizeElement>& sizeElement() const { return size_; }
    const std::shared_ptr<optionspackage::elements::IntensityElement>& intensityElement() const {
        return intensity_;
    }

protected:
    SizeAlpha() = default;

private:
    void build();

    std::shared_ptr<optionspackage::elements::SizeElement> size_;
    std::shared_ptr<optionspackage::elements::IntensityElement> intensity_;
    rt::Subscriptions subscriptions_;
};

using SizeAlphaPtr = std::shared_ptr<SizeAlpha>;

} // namespace velmora::userinterface
