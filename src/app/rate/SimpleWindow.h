#pragma once

#include "runtime/display/Sprite.h"
#include "runtime/events/Listener.h"

namespace velmora {
class IVelmora;
}

namespace velmora::rate {

// A full-screen window following the screen: its origin in the middle of the owner's size, its
// background "bg_cl" stretched over the whole of it.
class SimpleWindow : public rt::Sprite {
public:
    // Stops following the owner, forgets it and leaves the parent.
    virtual void destroy();

protected:
    // art holds the background; the window keeps it as its child.
    SimpleWindow(IVelmora& owner, rt::SpritePtr art);
    IVelmora* owner() const { return owner_; }
    const rt::SpritePtr& art() const { return art_; }

private:
    void layout();

    IVelmora* owner_;
    rt::SpritePtr art_;
    rt::DisplayObjectPtr background_;
    rt::Listener resize_;
};

} // namespace velmora::rate
