#pragma once

#include "runtime/core/ColorTransform.h"
#include "runtime/core/Matrix.h"
#include "runtime/core/Point.h"
#include "runtime/core/PropertyTarget.h"
#include "runtime/core/Rect.h"
#include "runtime/events/EventDispatcher.h"

#include <QRegion>
#include <QString>
#include <memory>
#include <optional>

class QPainter;

namespace rt {

class DisplayObjectContainer;
class InteractiveObject;
class Stage;

// A node of the display tree. Nodes live in std::shared_ptr (always made through a factory such as
// Sprite::create()); a parent owns its children, the parent link does not own. Local properties
// (x, y, scale, rotation) and the matrix are two views of one transform: setting either updates the
// other, and setting scale or rotation drops any skew, as the display runtime does.
//
// Painting is limited by `mask`: another node (usually a Shape placed in the same parent) whose
// painted shape, in its own place in the tree, cuts this node and its subtree. The mask node itself
// is not painted and not hit while it masks.
//
// Events dispatched to a node travel in three phases over the path fixed before the first listener:
// capture (root down to the parent), target, then bubble (parent up to the root) if the event bubbles.
class DisplayObject : public EventDispatcher,
                      public PropertyTarget,
                      public std::enable_shared_from_this<DisplayObject> {
public:
    ~DisplayObject() override;

    const QString& name() const { return name_; }
    void setName(QString name) { name_ = std::move(name); }

    double x() const { return matrix_.tx; }
    void setX(double x);
    double y() const { return matrix_.ty; }
    void setY(double y);
    double scaleX() const { return scaleX_; }
    void setScaleX(double scale);
    double scaleY() const { return scaleY_; }
    void setScaleY(double scale);
    // Degrees, kept within -180..180.
    double rotation() const { return rotation_; }
    void setRotation(double degrees);
    // Opacity 0..1 of this node and its subtree; multiplies into the colour transform when painted.
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool visible() const { return visible_; }
    void setVisible(bool visible);

    // The local transform (to the parent's space).
    const Matrix& matrix() const { return matrix_; }
    void setMatrix(const Matrix& matrix);
    // Colour transform of this node; its alpha multiplier is separate from alpha().
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& color);

    // The node whose shape limits this node's painting and hit area; null for none. Holds the mask.
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> mask);
    // The node this one masks, or null: a renderer skips a mask node when painting the tree.
    DisplayObject* maskedObject() const { return maskedObject_; }

    DisplayObjectContainer* parent() const { return parent_; }
    // Leaves the parent, as parent()->removeChild(this) does, and returns this node (null when it had
    // no parent) so the caller may keep it alive.
    std::shared_ptr<DisplayObject> removeFromParent();
    // The stage this node is on, or null when its root is not a stage.
    Stage* stage() const;
    // The topmost ancestor (this node when it has no parent).
    DisplayObject* root() const;
    std::shared_ptr<DisplayObject> sharedPtr() { return shared_from_this(); }

    // The bounds of this node and its subtree in the space of `space` (the root's space when null),
    // cut by the mask. Invisible children count, as the display runtime does.
    Rect getBounds(const DisplayObject* space) const;
    // Width and height in the parent's space; setting them scales the node.
    double width() const;
    void setWidth(double width);
    double height() const;
    void setHeight(double height);

    // From this node's space to the root's space and back.
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    // Whether the root-space point lies in the bounds (shapeFlag false) or on painted content of this
    // subtree (shapeFlag true); visibility is ignored, masks are honoured.
    bool hitTestPoint(double x, double y, bool shapeFlag = false) const;

    // The transform from this node's space to the root's space.
    Matrix concatenatedMatrix() const;
    // This node's colour transform with its alpha folded into the alpha multiplier.
    ColorTransform colorTransformWithAlpha() const;
    // The colour transforms from the root down to this node, alpha of every node included.
    ColorTransform concatenatedColorTransform() const;
    double concatenatedAlpha() const;

    // Paints this node's own content (not its children) onto a painter already set to the node's
    // world transform and clip; color is the concatenated colour transform, alpha included.
    virtual void paintContent(QPainter& painter, const ColorTransform& color) const;
    // Changes whenever the node's own content (drawing, pixels, text) changes; a repaint compares it.
    virtual std::uint64_t contentRevision() const { return 0; }
    // The local area (whole units) of the content that changed after the content revision given,
    // for a repaint of just that; nothing when the node does not know it.
    virtual std::optional<QRegion> contentChangedSince(std::uint64_t) const { return std::nullopt; }
    // Local bounds of the node's own content; empty by default.
    virtual Rect contentBounds() const { return {}; }
    // Whether a local point lies on the node's own content.
    virtual bool hitTestContent(Point local) const;

    // Dispatches through capture, target and bubble phases; returns false if the default was prevented.
    bool dispatchEvent(Event& event) override;
    using EventDispatcher::dispatchEvent;

    // Tweenable properties: x, y, scaleX, scaleY, rotation, alpha, width, height.
    std::optional<double> numericProperty(const QString& name) const override;
    bool setNumericProperty(const QString& name, double value) override;

    // The interactive node hit at a root-space point by pointer input, honouring visibility, masks,
    // mouseEnabled and mouseChildren; `hit` tells whether anything of this subtree lies under it even
    // if no interactive node takes the event. Used by Stage::hitTestInteractive.
    struct PointerHit {
        bool hit = false;
        InteractiveObject* target = nullptr;
    };
    virtual PointerHit pointerHit(Point global) const;

protected:
    DisplayObject() = default;

    // Bounds of the subtree under a transform from this node's space to the wanted space.
    virtual Rect subtreeBounds(const Matrix& toSpace) const;
    // Whether a root-space point lies on content of this subtree; with honourVisibility, invisible
    // nodes and masks in use do not count.
    virtual bool hitsShape(Point global, bool honourVisibility) const;
    // Whether this node may be hit at all at a root-space point: inside its mask and, with
    // honourVisibility, visible and not in use as a mask.
    bool hitEligible(Point global, bool honourVisibility) const;
    Rect maskedBounds(Rect bounds, const Matrix& toSpace) const;
    // Called by a container when this node gets or loses its parent.
    void setParent(DisplayObjectContainer* parent) { parent_ = parent; }
    friend class DisplayObjectContainer;

private:
    void applyComponents();
    void changed();

    QString name_;
    Matrix matrix_;
    double scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    double alpha_ = 1;
    bool visible_ = true;
    ColorTransform colorTransform_;
    std::shared_ptr<DisplayObject> mask_;
    DisplayObject* maskedObject_ = nullptr;
    DisplayObjectContainer* parent_ = nullptr;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

} // namespace rt
