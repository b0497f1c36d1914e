#pragma once

#include "runtime/core/Rect.h"
#include "runtime/display/Shape.h"

#include <memory>

namespace velmora::userinterface {

// The soft shadow that lifts the canvas off the workspace's paper. It takes no pointer input.
class ContainerShadow : public rt::Shape {
public:
    static std::shared_ptr<ContainerShadow> create();

    // Stands under the rectangle given in its parent's space; redraws only when the size changes.
    void fit(const rt::Rect& area);

protected:
    ContainerShadow() = default;

private:
    double width_ = -1;
    double height_ = -1;
};

using ContainerShadowPtr = std::shared_ptr<ContainerShadow>;

} // namespace velmora::userinterface
