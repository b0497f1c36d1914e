#pragma once

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/time/FrameHook.h"

#include <map>
#include <utility>

namespace rt {

enum class StageQuality { Low, Medium, High, Best };
enum class StageScaleMode { ShowAll, ExactFit, NoBorder, NoScale };
enum class StageAspectRatio { Any, Portrait, Landscape };
enum class StageOrientation { Default, RotatedLeft, RotatedRight, UpsideDown, Unknown };

// The root of the display tree shown in a window (or rendered headless). Its space is the window's
// units. Hosts set its size, orientation and soft keyboard rectangle; the frame loop asks
// takeInvalidation() once a frame (the stage registers itself as a render check of the frame loop)
// and broadcasts "render" when it answers true.
class Stage : public DisplayObjectContainer {
public:
    static std::shared_ptr<Stage> create(double width, double height);

    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    // Dispatches "resize" when the size changes.
    void setStageSize(double width, double height);

    double frameRate() const { return frameRate_; }
    void setFrameRate(double framesPerSecond) { frameRate_ = framesPerSecond; }
    StageQuality quality() const { return quality_; }
    void setQuality(StageQuality quality);
    StageScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(StageScaleMode mode) { scaleMode_ = mode; }
    // Alignment letters such as "TL" (top left); empty centres the content.
    const QString& align() const { return align_; }
    void setAlign(QString align) { align_ = std::move(align); }

    StageAspectRatio aspectRatio() const { return aspectRatio_; }
    // Locks the window to an aspect ratio; hosts honour it where they can.
    void setAspectRatio(StageAspectRatio ratio) { aspectRatio_ = ratio; }
    bool autoOrients() const { return autoOrients_; }
    void setAutoOrients(bool autoOrients) { autoOrients_ = autoOrients; }
    StageOrientation orientation() const { return orientation_; }
    // Called by hosts; dispatches "orientationChange" when it changes.
    void setOrientation(StageOrientation orientation);

    // The object receiving key events, or null. Destroyed objects drop out by themselves.
    std::shared_ptr<InteractiveObject> focus() const { return focus_.lock(); }
    // Gives the keyboard focus to obj (null clears it): focusOut on the old focus, then focusIn on the
    // new one, each naming the other as relatedObject.
    void setFocus(const std::shared_ptr<InteractiveObject>& obj);
    // Clears the focus when it lies in subtree; called when subtree leaves the stage.
    void dropFocusWithin(const DisplayObject& subtree);

    // The part of the stage covered by the soft keyboard, empty while it is hidden. Set by hosts.
    const Rect& softKeyboardRect() const { return softKeyboardRect_; }
    void setSoftKeyboardRect(const Rect& rect) { softKeyboardRect_ = rect; }

    // The last pointer position in stage units, recorded by the input router.
    Point mousePosition() const { return mousePosition_; }
    void setMousePosition(Point position) { mousePosition_ = position; }

    // Asks for one "render" dispatch before the next painted frame.
    void invalidate() { invalidated_ = true; }
    // True once after invalidate(): the caller then dispatches "render".
    bool takeInvalidation() { return std::exchange(invalidated_, false); }

    // Pointer capture for drags. A node that captures a pointer at its press gets that pointer's moves
    // and its release wherever they happen, until the release or releasePointer(). pointerId is a
    // finger's touchPointID or MOUSE_POINTER; capturing the primary finger or the mouse takes both
    // the touch and the mouse events of that press. Hover, rollOver and click still follow the node
    // under the pointer. A captor that leaves the stage loses the capture.
    void capturePointer(int pointerId, InteractiveObject& captor);
    void releasePointer(int pointerId) { captures_.erase(pointerId); }
    // The node holding the pointer, or null (none, gone, or no longer on this stage).
    std::shared_ptr<InteractiveObject> pointerCaptor(int pointerId) const;
    static constexpr int MOUSE_POINTER = -1;

    // The topmost interactive node under a stage point that takes pointer input (mouseEnabled,
    // mouseChildren, visibility and masks honoured, shapes tested exactly), or null.
    std::shared_ptr<InteractiveObject> hitTestInteractive(Point stagePoint) const;

    static inline const QString ORIENTATION_CHANGE = QStringLiteral("orientationChange");

protected:
    Stage(double width, double height);

private:
    double width_;
    double height_;
    double frameRate_ = 60;
    StageQuality quality_ = StageQuality::High;
    StageScaleMode scaleMode_ = StageScaleMode::ShowAll;
    QString align_;
    StageAspectRatio aspectRatio_ = StageAspectRatio::Any;
    bool autoOrients_ = true;
    StageOrientation orientation_ = StageOrientation::Default;
    std::weak_ptr<InteractiveObject> focus_;
    Rect softKeyboardRect_;
    Point mousePosition_;
    std::map<int, std::weak_ptr<InteractiveObject>> captures_;
    bool invalidated_ = false;
    FrameHook renderCheck_;
};

using StagePtr = std::shared_ptr<Stage>;

} // namespace rt
