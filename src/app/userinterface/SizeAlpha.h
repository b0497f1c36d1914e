#pragma once

#include "app/optionspackage/elements/IntensityElement.h"
#include "app/optionspackage/elements/SizeElement.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Subscriptions.h"

namespace velmora::userinterface {

// The group of the size and intensity sliders on the bottom toolbar ("size_el_cl", "alpha_el_cl"),
// centred on the workspace with the two sliders side by side near its left edge, above the tool
// row. The sliders' "scroll_start" and "scroll_complete" stop here and go no further up the tree.
class SizeAlpha : public rt::Sprite {
public:
    // Where the sliders' tracks begin: left of the group's origin and above the toolbar's.
    static constexpr double kSizeX = -200;
    static constexpr double kIntensityX = -150;
    static constexpr double kTrackTop = -268;

    static inline const QString SCROLL_START = QStringLiteral("scroll_start");
    static inline const QString SCROLL_COMPLETE = QStringLiteral("scroll_complete");

    static std::shared_ptr<SizeAlpha> create();

    // Shows the size and intensity of the tool class that became active.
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
