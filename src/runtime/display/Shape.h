#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/render/Graphics.h"

namespace rt {

// A leaf holding vector drawing; it takes no pointer input itself (its parent does).
class Shape : public DisplayObject {
public:
    static std::shared_ptr<Shape> create();

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    void paintContent(QPainter& painter, const ColorTransform& color) const override;
    Rect contentBounds() const override { return graphics_.bounds(); }
    std::uint64_t contentRevision() const override { return graphics_.revision(); }
    bool hitTestContent(Point local) const override { return graphics_.hitTest(local); }

protected:
    Shape() = default;

private:
    Graphics graphics_;
};

using ShapePtr = std::shared_ptr<Shape>;

} // namespace rt
