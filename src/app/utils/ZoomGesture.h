#pragma once

#include "runtime/display/InteractiveObject.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/events/Subscriptions.h"

#include <optional>
#include <vector>

namespace velmora::utils {

// A two-finger pinch on a display node. The first two fingers that land on the node are watched
// wherever they go; a third is ignored. Each move of one of them while both are down sends "zoom"
// (not bubbling) on this object whenever the fingers' distance changed, with the factor by which
// it changed since the previous "zoom" (or since the second finger landed) and the fingers'
// midpoint in stage coordinates. A finger that lifts is forgotten; one landing again restarts the
// pinch from the new distance.
//
// The gesture only watches: it follows the fingers on the stage rather than capturing them, so the
// controls under them (a palette's pickers, the canvas's tools) keep their own drags.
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

    // Stops watching the stage and the node and forgets the node.
    void destroy();
    // The step a "zoom" event carries, or nothing for any other event.
    static std::optional<Step> stepOf(const rt::Event& event);

    // The number of fingers watched now.
    int touchCount() const { return int(touchPoints_.size()); }

private:
    struct TouchPoint {
        rt::Point point;
        int id;
    };

    void onTouchBegin(rt::Event& event);
    void onTouchMove(rt::Event& event);
    void onTouchEnd(rt::Event& event);
    TouchPoint* tracked(const rt::Event& event);
    double distance() const;

    rt::InteractiveObject* sprite_;
    std::vector<TouchPoint> touchPoints_;
    double init_z_ = 1;
    // Last: listeners go before the state their handlers touch.
    rt::Subscriptions stage_;
    rt::Subscriptions subscriptions_;
};

} // namespace velmora::utils
