#pragma once

#include "runtime/display/Sprite.h"
#include "runtime/events/Subscriptions.h"

#include <functional>

namespace velmora::interfaceelements {

// The large colour preview shown in the middle of the canvas while a colour is being chosen. When
// placed it shows the application's current colour, then the colour of every "changingColor" its
// parent hears. It takes no pointer input.
class ColorExample : public rt::Sprite {
public:
    // Gives the application's current colour.
    using CurrentColor = std::function<unsigned()>;

    static std::shared_ptr<ColorExample> create(CurrentColor currentColor);

    // Whether it is on the stage.
    bool isVisible() const { return isVisible_; }
    // The colour it shows.
    unsigned shownColor() const { return shown_; }
    // Removes it from its parent.
    void destroy();

private:
    explicit ColorExample(CurrentColor currentColor) : currentColor_(std::move(currentColor)) {}
    void build();
    void onAddedToStage();
    void onRemovedFromStage();
    void show(unsigned color);

    CurrentColor currentColor_;
    rt::DisplayObjectPtr swatch_;
    bool isVisible_ = false;
    unsigned shown_ = 0;
    // Last: listeners go before the state their handlers touch.
    rt::Subscriptions parent_;
    rt::Subscriptions subscriptions_;
};

using ColorExamplePtr = std::shared_ptr<ColorExample>;

} // namespace velmora::interfaceelements
