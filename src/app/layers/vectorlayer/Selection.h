#pragma once

#include "app/layers/vectorlayer/AbstractVectorObject.h"
#include "app/layers/vectorlayer/VectorContext.h"
#include "runtime/core/Rect.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Subscriptions.h"

#include <map>
#include <vector>

namespace velmora::layers::vectorlayer {

class DashedLine;
class SelectionHandle;

// The frame around selected objects, in their parent's coordinates: corner handles c1 to c4 that
// scale about the opposite corner, rotation handles r1 to r4 that turn about the frame's centre,
// "delete_btn", and a drag from inside that moves. Two fingers on a selected object pinch it:
// scale and turn about the frame's centre.
//
// A gesture, the same for each kind:
//  1. start: a second start of the same kind is ignored; the reference point is taken and the
//     pointer is followed on the stage.
//  2. move: a preview, always from the committed matrices and positions, so nothing accumulates.
//  3. release: the gesture is applied once more as a commit and following stops.
// Each application asks for permission first and ends with a refresh. Delete and Backspace
// (released) or the delete button destroy the objects and the frame.
class Selection : public rt::Sprite {
public:
    static inline const QString NAME = QStringLiteral("selection");
    static constexpr unsigned kDashColor = 0x909090;
    static constexpr double kHoverAlpha = 0.25;

    // A frame; a hover frame is faint and takes no pointer input.
    static std::shared_ptr<Selection> create(VectorContext context, bool hover = false);

    void add(const VectorObjectPtr& object);
    void remove(const VectorObjectPtr& object);
    void toggle(const VectorObjectPtr& object);
    bool hasObject(const VectorObjectPtr& object) const;
    // Starts moving the objects with the pointer (a press on a selected object).
    void dragSelection();
    // A finger on a selected object; the second one turns a drag into a pinch.
    void touchDown(int id, rt::Point stagePoint);
    // Empties the frame, stops listening and leaves the parent.
    void destroy();

    const std::vector<VectorObjectPtr>& objects() const { return objects_; }
    // The union of the objects' bounds at the last refresh.
    const rt::Rect& rect() const { return rect_; }
    // Recomputes the rectangle and places the handles and the outline.
    void refresh();

private:
    enum class Gesture { None, Resize, Rotate, Drag, Pinch };
    explicit Selection(VectorContext context);
    void build(bool hover);
    void onStartResize(rt::Event& event);
    void onStartRotate(rt::Event& event);
    bool start(Gesture gesture);
    void follow();
    void onMove(rt::Event& event);
    void onRelease(rt::Event& event);
    void apply(bool commit);
    void scale(rt::Point p, bool commit);
    void rotate(rt::Point p, bool commit);
    void drag(rt::Point p, bool commit);
    void pinch(bool commit);
    // The objects' committed matrices with change after them about the point (selection coordinates).
    void transformAbout(rt::Point about, const rt::Matrix& change, bool commit);
    void onTouchMove(rt::Event& event);
    void onTouchEnd(rt::Event& event);
    void onKeyUp(rt::Event& event);
    void deleteObjects();
    rt::Point pointer() const;
    void layOut();

    VectorContext context_;
    std::vector<VectorObjectPtr> objects_;
    rt::Rect rect_;
    Gesture gesture_ = Gesture::None;
    rt::Point initPoint_;
    rt::Rect initRect_;
    rt::Point initSign_{1, 1};
    std::map<int, rt::Point> fingers_;
    std::map<int, rt::Point> pinchStart_;
    std::shared_ptr<DashedLine> dashes_;
    std::vector<std::shared_ptr<SelectionHandle>> handles_;
    rt::SpritePtr deleteButton_;
    rt::Subscriptions subscriptions_;
    rt::Subscriptions gestureSubscriptions_;
    rt::Subscriptions stageSubscriptions_;
};

using SelectionPtr = std::shared_ptr<Selection>;

} // namespace velmora::layers::vectorlayer
