#pragma once

#include "app/utils/PointerDrag.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/events/Subscriptions.h"

#include <array>
#include <optional>

namespace velmora::controller {

// A two-finger pinch on a display node. The first two fingers that land on the node are followed
// wherever they go; a third is ignored. Each move of one of them while both are down sends
// "zoom" (not bubbling) on this object whenever the fingers' distance changed, with the factor by
// which it changed since the previous "zoom" (or since the second finger landed) and the fingers'
// midpoint in stage coordinates. A finger that lifts is forgotten; one landing again restarts the
// pinch from the new distance.
class ZoomGesture : public rt::EventDispatcher {
public:
    static inline const QString ZOOM = QStringLiteral("zoom");

    // One "zoom" step.
    struct Step {
        double scale;
        rt::Point position;
    };

    // Watches touches that begin on sprite, which must outlive this gesture or be destroyed with it.
    explicit ZoomGesture(rt::InteractiveObject& sprite);
    ~ZoomGesture() override;

    // Stops watching and forgets the node.
    void destroy();
    // The step a "zoom" event carries, or nothing for any other event.
    static std::optional<Step> stepOf(const rt::Event& event);

    // The number of fingers followed now.
    int touchCount() const;

private:
    struct TouchPoint {
        rt::Point point;
        utils::PointerDrag drag;
    };

    void onTouchBegin(rt::Event& event);
    void onMove(TouchPoint& touch, rt::Point at);
    double distance() const;

    rt::InteractiveObject* sprite_;
    std::array<TouchPoint, 2> touchPoints_;
    double init_z_ = 1;
    // Last: listeners go before the state their handlers touch.
    rt::Subscriptions subscriptions_;
};

} // namespace velmora::controller
