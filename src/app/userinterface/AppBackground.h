#pragma once

#include "runtime/core/Rect.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Listener.h"

#include <memory>

namespace velmora::userinterface {

// The backdrop behind the whole application, in screen pixels: once on the stage it covers the
// stage at every resize, keeping its proportions, centred, the overflow of one axis cut by the edges.
class AppBackground : public rt::Sprite {
public:
    static std::shared_ptr<AppBackground> create();
    // Builds the backdrop from art drawn at its design size.
    static std::shared_ptr<AppBackground> create(rt::DisplayObjectPtr art);

    // The drawn rectangle taken at construction, before any scaling.
    const rt::Rect& size() const { return size_; }
    // Scales and centres the backdrop to cover a stage of that size.
    void cover(double stageWidth, double stageHeight);

protected:
    AppBackground() = default;

private:
    void onAddedToStage();

    rt::Rect size_;
    // Last: listeners go before the state their handlers touch.
    rt::Listener placement_;
    rt::Listener resize_;
};

using AppBackgroundPtr = std::shared_ptr<AppBackground>;

} // namespace velmora::userinterface
