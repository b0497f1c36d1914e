#pragma once

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/render/Graphics.h"

namespace rt {

// A container with its own vector drawing under its children; the usual node for interface pieces.
class Sprite : public DisplayObjectContainer {
public:
    static std::shared_ptr<Sprite> create();

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    // Whether the node behaves as a button: with useHandCursor, hosts show a hand over it.
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool enabled) { buttonMode_ = enabled; }
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool enabled) { useHandCursor_ = enabled; }

    void paintContent(QPainter& painter, const ColorTransform& color) const override;
    Rect contentBounds() const override { return graphics_.bounds(); }
    std::uint64_t contentRevision() const override { return graphics_.revision(); }
    bool hitTestContent(Point local) const override { return graphics_.hitTest(local); }

protected:
    Sprite() = default;

private:
    Graphics graphics_;
    bool buttonMode_ = false;
    bool useHandCursor_ = true;
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace rt
