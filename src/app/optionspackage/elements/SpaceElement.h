#pragma once

#include "runtime/display/Sprite.h"

namespace velmora::tools {
class ToolClass;
}

namespace velmora::optionspackage::elements {

// The base of the bottom toolbar's option elements (the palette, the size and the intensity).
class SpaceElement : public rt::Sprite {
public:
    // The x the element had when it was built.
    double initialX() const { return initial_x_; }
    // Shows the values of the tool class that became active; nothing here.
    virtual void refresh(tools::ToolClass* tool) { (void)tool; }
    // The stage position of the element's point (0, height / 2).
    rt::Point getAbsolutePosition() const { return localToGlobal({0, height() / 2}); }

protected:
    SpaceElement() : initial_x_(x()) {}

private:
    double initial_x_;
};

} // namespace velmora::optionspackage::elements
