#pragma once

#include "app/utils/PointerDrag.h"
#include "runtime/core/Rect.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Subscriptions.h"

#include <optional>

namespace velmora::userinterface {

// A content holder scrolled by finger, with inertia and a soft bounce at both ends. Its container
// holds the content at y = 25 - progress x (content - window) when the content is taller than the
// window (the area's height less 50 and the offset), else centred in the window.
//
// A gesture: the press records the pointer; moves of that pointer anywhere start the scroll only
// past 5 units, then each move sets the speed to its step. The release leaves the speed, so the
// content glides on, losing a tenth a frame. An "item_click" bubbling up from the content while
// the gesture has been scrolling stops here: the tap that ends a scroll chooses nothing.
class CustomUIList : public rt::Sprite {
public:
    static constexpr double kStartDistance = 5;
    static constexpr double kFriction = 0.9;
    static constexpr double kRest = 0.00001;
    static constexpr double kBounce = 1.0 / 3;
    static constexpr double kWheelFactor = 7;
    static constexpr double kTop = 25;
    static constexpr double kMargin = 50;
    static constexpr double kFallbackHeight = 768;
    static inline const QString ITEM_CLICK = QStringLiteral("item_click");

    ~CustomUIList() override;

    double scrollProgress() const { return progress_; }
    // Stores a different value and repositions the content.
    virtual void setScrollProgress(double progress);
    // A position from 0 to 1 the list glides to, half the way a frame; any press cancels it.
    void setTargetScroll(double target);
    // The content height: the container's in this base.
    virtual double containerHeight() const;
    // The height the content scrolls through.
    double windowHeight() const;
    const rt::Rect& stageSize() const { return stage_size_; }
    virtual void updateSize(const rt::Rect& area);
    // Stops all listening.
    virtual void destroy();
    // Runs in the render pass before a frame is drawn.
    virtual void renderHandler() {}

    // Units a frame the content moves by; 0 at rest.
    double speed() const { return speed_; }
    const rt::SpritePtr& container() const { return container_; }
    double offset() const { return offset_; }

protected:
    CustomUIList();
    void setOffset(double offset) { offset_ = offset; }
    // Places the container for the progress, the area and the content.
    void refreshProgress();

private:
    void onPress(rt::Event& event);
    void onMove(rt::Point stage);
    void onWheel(rt::Event& event);
    void onItemClick(rt::Event& event);
    void onFrame(rt::Event& event);
    void step();
    // Listens for frames while the list may move; the first frame that finds it at rest stops.
    void wake();
    bool atRest() const;
    void glide();
    void bounce();

    rt::SpritePtr container_;
    double progress_ = 0;
    double offset_ = 0;
    rt::Rect stage_size_{0, 0, 100, 200};
    std::optional<double> last_y_;
    double speed_ = 0;
    bool scrolling_ = false;
    double target_ = -1;
    utils::PointerDrag drag_;
    // Last: listeners go before the state their handlers touch.
    rt::Listener frame_;
    rt::Subscriptions subscriptions_;
};

} // namespace velmora::userinterface
