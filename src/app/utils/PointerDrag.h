#pragma once

#include "runtime/core/Point.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Subscriptions.h"

#include <functional>
#include <optional>

namespace velmora::utils {

// Follows one pointer from its press to its release, for the drags of the interface controls:
//  1. The owner hears a press on its node (pressType(): a touch begin on a device that reports
//     touches, a mouse press elsewhere) and hands it to begin(), which captures that pointer for
//     the node.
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
    static constexpr int kMouse = rt::Stage::MOUSE_POINTER;

    // The press event the controls listen for on this device.
    static const QString& pressType();
    // The press carried by a touch begin or mouse press event; nothing for any other event.
    static std::optional<Press> pressOf(const rt::Event& event);

    PointerDrag() = default;
    ~PointerDrag() { cancel(); }
    PointerDrag(const PointerDrag&) = delete;
    PointerDrag& operator=(const PointerDrag&) = delete;

    // Starts following the pointer of press, captured for node; false, and nothing followed, when
    // a drag runs already or node is off the stage. A drag whose node lost the capture (it left
    // the stage) gives way to the new one.
    bool begin(rt::InteractiveObject& node, const Press& press, Handlers handlers);
    // Ends the drag without `end` and lets the pointer go.
    void cancel();
    bool active() const { return pointer_.has_value(); }
    // The followed pointer, while active.
    std::optional<int> pointer() const { return pointer_; }

private:
    void onMove(rt::Event& event);
    void onEnd(rt::Event& event);
    bool followed(const rt::Event& event) const;
    bool holdsCapture() const;
    void forget();

    std::optional<int> pointer_;
    std::weak_ptr<rt::DisplayObject> node_;
    Handlers handlers_;
    // Last: listeners go before the state their handlers touch.
    rt::Subscriptions listening_;
};

} // namespace velmora::utils
