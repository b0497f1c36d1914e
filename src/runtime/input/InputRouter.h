#pragma once

#include "runtime/core/Point.h"
#include "runtime/display/InteractiveObject.h"

#include <QString>
#include <Qt>
#include <map>
#include <memory>
#include <optional>

namespace rt {

class Stage;

// Turns a host's input into runtime events on one stage; hosts call only this class. Positions are
// in stage units.
//
// Touch: every event of a finger goes to the interactive node under it (the stage when there is
// none) and bubbles to the stage, with the finger's id. The first finger down while no other is
// down is the primary one; it also acts as the mouse:
//   1. touchBegin, then rollOut/rollOver if the node under it changed, then mouseDown;
//   2. each touchMove, then rollOut/rollOver, then mouseMove;
//   3. touchEnd, then mouseUp, then click when the up lands on the node that got the down.
// Moves and ends of unknown fingers are dropped (hosts may send unmatched releases).
// Mouse calls do the mouse half alone. Keys go to the stage's focus, or to the stage.
// Positions that are not finite or lie further than kMaxCoordinate from the origin are refused here,
// before any node, raster or cache converts them to integers: such a press, move or wheel is
// dropped, and such a release happens where its finger (or the mouse) was last.
//
// A pointer captured on the stage (Stage::capturePointer) sends its touchMove, touchEnd, mouseMove
// and mouseUp to the captor instead of the node under it; hover and click still follow the node
// under it. The capture ends after the release, and a new press of the pointer starts without one.
class InputRouter {
public:
    static constexpr double kMaxCoordinate = 1e6;

    // Holds the stage weakly: input after the stage is gone is dropped.
    explicit InputRouter(const std::shared_ptr<Stage>& stage);

    void touchBegin(int id, Point position, Qt::KeyboardModifiers modifiers = {});
    void touchMove(int id, Point position, Qt::KeyboardModifiers modifiers = {});
    void touchEnd(int id, Point position, Qt::KeyboardModifiers modifiers = {});

    void mouseDown(Point position, Qt::KeyboardModifiers modifiers = {});
    void mouseMove(Point position, Qt::KeyboardModifiers modifiers = {});
    void mouseUp(Point position, Qt::KeyboardModifiers modifiers = {});
    // delta in wheel steps, positive away from the user.
    void wheel(Point position, int delta, Qt::KeyboardModifiers modifiers = {});

    void keyDown(unsigned keyCode, unsigned charCode, Qt::KeyboardModifiers modifiers = {});
    void keyUp(unsigned keyCode, unsigned charCode, Qt::KeyboardModifiers modifiers = {});

    // Whether position can be routed: both coordinates finite and within kMaxCoordinate.
    static bool usable(Point position);

    // The number of fingers down now.
    int touchCount() const { return static_cast<int>(touches_.size()); }

private:
    struct Pointer {
        Point position;
        Qt::KeyboardModifiers modifiers;
    };

    // The interactive node under position, else the stage; null once the stage is gone.
    std::shared_ptr<InteractiveObject> targetAt(Point position) const;
    // The node capturing a finger (nothing: the mouse), or null.
    std::shared_ptr<InteractiveObject> captor(std::optional<int> finger) const;
    void releaseCapture(std::optional<int> finger);
    // The mouse half of a press, for the mouse and for the primary finger.
    void press(Point position, Qt::KeyboardModifiers modifiers);
    void dispatchTouch(const QString& type, int id, const Pointer& pointer);
    void dispatchMouse(const QString& type, const std::shared_ptr<InteractiveObject>& target,
                       const Pointer& pointer, int delta = 0);
    // Sends rollOut to the nodes the pointer left and rollOver to those it entered.
    void updateHover(const std::shared_ptr<InteractiveObject>& target, const Pointer& pointer);
    void dispatchRoll(const QString& type, InteractiveObject& node,
                      const std::shared_ptr<InteractiveObject>& related, const Pointer& pointer);
    void dispatchKey(const QString& type, unsigned keyCode, unsigned charCode,
                     Qt::KeyboardModifiers modifiers);

    std::weak_ptr<Stage> stage_;
    struct Finger {
        bool primary = false;
        Point last;
    };
    // The last usable position of the mouse, where a release with an unusable one happens.
    Point lastMousePosition() const;

    std::map<int, Finger> touches_;
    // The primary finger while it acts as the mouse.
    std::optional<int> mouseFinger_;
    bool buttonDown_ = false;
    std::weak_ptr<InteractiveObject> pressTarget_;
    std::weak_ptr<InteractiveObject> hover_;
};

} // namespace rt
