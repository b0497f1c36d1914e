#pragma once

#include "runtime/core/Point.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/events/Subscriptions.h"

#include <functional>
#include <optional>

namespace velmora::utils {

// Follows one pointer from its press to its release, for the drags of the interface controls:
//  1. The owner hears a press on its node (pressType(): a touch begin on a device that reports
//     touches, a mouse press elsewhere) and hands it to begin().
//  2. Every later move of that finger (or of the mouse), wherever it goes on the stage, reaches
//     `move` with its stage position; other fingers are not followed.
//  3. Its release calls `end` once and the drag is over; cancel() ends it without `end`.
class PointerDrag {
public:
    struct Handlers {
        std::function<void(rt::Point stage)> move;
        std::function<void()> end;
    };
    // A press: its pointer (a touch id, or kMouse) and its stage position.
    struct Press {
        int pointer;
        rt::Point stage;
    };
    static constexpr int kMouse = -1;

    // The press event the controls listen for on this device.
    static const QString& pressType();
    // The press carried by a touch begin or mouse press event; nothing for any other event.
    static std::optional<Press> pressOf(const rt::Event& event);

    // Starts following the pointer of press on node's stage; false, and nothing followed, when a
    // drag runs already or node is off the stage.
    bool begin(const rt::InteractiveObject& node, const Press& press, Handlers handlers);
    void cancel();
    bool active() const { return pointer_.has_value(); }
    // The followed pointer, while active.
    std::optional<int> pointer() const { return pointer_; }

private:
    void onMove(rt::Event& event);
    void onEnd(rt::Event& event);
    bool followed(const rt::Event& event) const;

    std::optional<int> pointer_;
    Handlers handlers_;
    // Last: listeners go before the state their handlers touch.
    rt::Subscriptions stage_;
};

} // namespace velmora::utils
