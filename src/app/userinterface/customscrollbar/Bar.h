#pragma once

#include "runtime/display/Sprite.h"

namespace velmora::userinterface::customscrollbar {

// The thumb of a scroll bar: art whose length along the track is `size`, at least kMinSize.
class Bar : public rt::Sprite {
public:
    static constexpr double kMinSize = 5;

    // A thumb around art (drawn by the caller), sized from the art's height; its pieces take no
    // presses of their own.
    static std::shared_ptr<Bar> create(rt::DisplayObjectPtr art);

    double size() const { return size_; }
    // Sets the size, raised to kMinSize, and stretches the thumb to that height.
    virtual void setSize(double size);

protected:
    Bar() = default;
    void adopt(rt::DisplayObjectPtr art);
    void setSizeValue(double size) { size_ = size; }

private:
    double size_ = kMinSize;
};

using BarPtr = std::shared_ptr<Bar>;

} // namespace velmora::userinterface::customscrollbar
