/*
 * Implements the tree node's transform, masking, bounds, hit testing and event travel. Setters
 * write the local state and bump the scene revision only when the painted result can differ, so
 * repeated identical values cause no repaint. Geometry queries climb the parent links to build a
 * matrix to the root's space and use its inverse to come back down. Masks join in through a pair
 * of links, an owning one to the mask and a plain one back, which must be changed together.
 */
#include "runtime/display/DisplayObject.h"

#include "runtime/core/SceneRevision.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Stage.h"

#include <QLatin1StringView>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace rt {

namespace {

constexpr double degreesPerRadian = 180.0 / std::numbers::pi;

struct NumericProperty {
    QLatin1StringView name;
    double (DisplayObject::*get)() const;
    void (DisplayObject::*set)(double);
};

// Access by name goes through the ordinary accessors, so it gets the same clamping, normalising
// and change checks as direct calls.
const NumericProperty numericProperties[] = {
    {QLatin1StringView("x"), &DisplayObject::x, &DisplayObject::setX},
    {QLatin1StringView("y"), &DisplayObject::y, &DisplayObject::setY},
    {QLatin1StringView("scaleX"), &DisplayObject::scaleX, &DisplayObject::setScaleX},
    {QLatin1StringView("scaleY"), &DisplayObject::scaleY, &DisplayObject::setScaleY},
    {QLatin1StringView("rotation"), &DisplayObject::rotation, &DisplayObject::setRotation},
    {QLatin1StringView("alpha"), &DisplayObject::alpha, &DisplayObject::setAlpha},
    {QLatin1StringView("width"), &DisplayObject::width, &DisplayObject::setWidth},
    {QLatin1StringView("height"), &DisplayObject::height, &DisplayObject::setHeight},
};

const NumericProperty* findProperty(const QString& name) {
    auto it = std::find_if(std::begin(numericProperties), std::end(numericProperties),
                           [&](const NumericProperty& p) { return p.name == name; });
    return it == std::end(numericProperties) ? nullptr : it;
}

double normalizedDegrees(double degrees) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 270 becomes -90, -190 becomes 170, and 540 becomes 180.
    double r = std::fmod(degrees, 360.0);
    if (r > 180)
        r -= 360;
    else if (r < -180)
        r += 360;
    return r;
}

void runHop(const std::weak_ptr<DisplayObject>& weak, Event& event, EventPhase phase, ListenerId newest) {
    // A listener earlier in this dispatch may have destroyed the node: skip it then.
    if (auto node = weak.lock())
        node->notifyListeners(event, phase, newest);
}

} // namespace

DisplayObject::~DisplayObject() {
    // Others may keep the mask alive after this node, so its plain back link has to be cleared.
    // The opposite case cannot arise, since mask_ keeps the mask alive while it is in use.
    if (mask_)
        mask_->maskedObject_ = nullptr;
}

void DisplayObject::changed() {
    SceneRevision::bump();
}

void DisplayObject::setX(double x) {
    if (matrix_.tx == x)
        return;
    matrix_.tx = x;
    changed();
}

void DisplayObject::setY(double y) {
    if (matrix_.ty == y)
        return;
    matrix_.ty = y;
    changed();
}

void DisplayObject::setScaleX(double scale) {
    // The component is stored even if the matrix comes out equal. At scale 0 the matrix no longer
    // holds the angle, so scale and rotation cannot be recovered from it.
    scaleX_ = scale;
    applyComponents();
}

void DisplayObject::setScaleY(double scale) {
    scaleY_ = scale;
    applyComponents();
}

void DisplayObject::setRotation(double degrees) {
    rotation_ = normalizedDegrees(degrees);
    applyComponents();
}

// Rebuilds the four linear entries from scale and rotation and keeps the translation. With scaleX
// 2, scaleY 1 and rotation 90, the entries are about 0, 2, -1, 0.
void DisplayObject::applyComponents() {
    double radians = rotation_ / degreesPerRadian;
    double cs = std::cos(radians), sn = std::sin(radians);
    Matrix m{scaleX_ * cs, scaleX_ * sn, -scaleY_ * sn, scaleY_ * cs, matrix_.tx, matrix_.ty};
    if (m == matrix_)
        return;
    matrix_ = m;
    changed();
}

void DisplayObject::setMatrix(const Matrix& m) {
    scaleX_ = std::hypot(m.a, m.b);
    scaleY_ = std::hypot(m.c, m.d);
    // A negative determinant means the matrix mirrors, and the flip is always put on scaleY. A
    // horizontal mirror (a = -1, d = 1) therefore reads back as scaleX 1, scaleY -1, rotation 180,
    // which rebuilds the same matrix.
    if (m.a * m.d - m.b * m.c < 0)
        scaleY_ = -scaleY_;
    rotation_ = std::atan2(m.b, m.a) * degreesPerRadian;
    if (m == matrix_)
        return;
    matrix_ = m;
    changed();
}

void DisplayObject::setAlpha(double alpha) {
    // Clamped before the comparison, so setting 1.5 on an opaque node is no change.
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha_ == alpha)
        return;
    alpha_ = alpha;
    changed();
}

void DisplayObject::setVisible(bool visible) {
    if (visible_ == visible)
        return;
    visible_ = visible;
    changed();
}

void DisplayObject::setColorTransform(const ColorTransform& color) {
    if (colorTransform_ == color)
        return;
    colorTransform_ = color;
    changed();
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    Q_ASSERT(mask.get() != this);
    if (mask_ == mask)
        return;
    // The old mask is released before the new one is linked, so no node keeps a back link to an
    // object that no longer uses it. The single bump at the end also covers an object that loses
    // its mask here, because the revision is shared by the whole scene.
    if (mask_)
        mask_->maskedObject_ = nullptr;
    // A node masks one object at a time: taking it over releases it from the previous one.
    if (mask && mask->maskedObject_)
        mask->maskedObject_->mask_.reset();
    mask_ = std::move(mask);
    if (mask_)
        mask_->maskedObject_ = this;
    changed();
}

std::shared_ptr<DisplayObject> DisplayObject::removeFromParent() {
    return parent_ ? parent_->removeChild(this) : nullptr;
}

Stage* DisplayObject::stage() const {
    return dynamic_cast<Stage*>(root());
}

DisplayObject* DisplayObject::root() const {
    const DisplayObject* node = this;
    while (node->parent_)
        node = node->parent_;
    return const_cast<DisplayObject*>(node);
}

Rect DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix toSpace = concatenatedMatrix();
    // Matrices apply left to right: up to the root's space first, then down into the wanted space.
    if (space)
        toSpace = toSpace * space->concatenatedMatrix().inverted();
    return subtreeBounds(toSpace);
}

Rect DisplayObject::subtreeBounds(const Matrix& toSpace) const {
    return maskedBounds(toSpace.transformRect(contentBounds()), toSpace);
}

Rect DisplayObject::maskedBounds(Rect bounds, const Matrix& toSpace) const {
    if (!mask_)
        return bounds;
    // The mask may sit elsewhere in the tree, so its bounds go up to the root, down into this
    // node's space and on through toSpace.
    Matrix maskToSpace = mask_->concatenatedMatrix() * concatenatedMatrix().inverted() * toSpace;
    return bounds.intersected(mask_->subtreeBounds(maskToSpace));
}

double DisplayObject::width() const {
    // Measured in the parent's space, so scale and rotation count: content 50 by 20 turned by 90
    // degrees is about 20 wide.
    return getBounds(parent_).width;
}

double DisplayObject::height() const {
    return getBounds(parent_).height;
}

void DisplayObject::setWidth(double width) {
    // The identity matrix gives the size before this node's own scale and rotation, so the
    // division yields an absolute scale: content 50 wide set to 100 gets scaleX 2, whatever it was
    // before. Empty content has no usable ratio and keeps its scale.
    double local = subtreeBounds(Matrix{}).width;
    if (local > 0)
        setScaleX(width / local);
}

void DisplayObject::setHeight(double height) {
    double local = subtreeBounds(Matrix{}).height;
    if (local > 0)
        setScaleY(height / local);
}

Point DisplayObject::localToGlobal(Point local) const {
    return concatenatedMatrix().transformPoint(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    return concatenatedMatrix().inverted().transformPoint(global);
}

bool DisplayObject::hitTestPoint(double x, double y, bool shapeFlag) const {
    if (shapeFlag)
        return hitsShape({x, y}, false);
    return getBounds(nullptr).contains(x, y);
}

bool DisplayObject::hitsShape(Point global, bool honourVisibility) const {
    // Eligibility is tested first because it rejects matrices without an inverse, which
    // globalToLocal needs.
    return hitEligible(global, honourVisibility) && hitTestContent(globalToLocal(global));
}

bool DisplayObject::hitEligible(Point global, bool honourVisibility) const {
    if (honourVisibility && (!visible_ || maskedObject_))
        return false;
    // A node squashed to nothing (scaled to 0 on its way in or out) covers no point.
    if (!concatenatedMatrix().isInvertible())
        return false;
    // The mask is tested with visibility ignored; otherwise it would be refused for being a mask,
    // and nothing under it could be hit.
    return !mask_ || mask_->hitsShape(global, false);
}

// Starts with the local matrix and multiplies each ancestor on the right, so the nearest transform
// applies first.
Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix_;
    for (const DisplayObject* p = parent_; p; p = p->parent_)
        m = m * p->matrix_;
    return m;
}

ColorTransform DisplayObject::colorTransformWithAlpha() const {
    ColorTransform color = colorTransform_;
    color.alphaMultiplier *= alpha_;
    return color;
}

ColorTransform DisplayObject::concatenatedColorTransform() const {
    ColorTransform result = colorTransformWithAlpha();
    for (const DisplayObject* p = parent_; p; p = p->parent_) {
        ColorTransform outer = p->colorTransformWithAlpha();
        // The combined result so far is the inner transform, and each ancestor wraps around it.
        outer.concat(result);
        result = outer;
    }
    return result;
}

double DisplayObject::concatenatedAlpha() const {
    double a = alpha_;
    for (const DisplayObject* p = parent_; p; p = p->parent_)
        a *= p->alpha_;
    return a;
}

void DisplayObject::paintContent(QPainter&, const ColorTransform&) const {}

bool DisplayObject::hitTestContent(Point) const {
    return false;
}

DisplayObject::PointerHit DisplayObject::pointerHit(Point global) const {
    // The target stays null: a plain node can report that it was hit but does not take the pointer
    // event itself.
    return {hitsShape(global, true)};
}

bool DisplayObject::dispatchEvent(Event& event) {
    // An event still under way keeps its own target and phase; dispatching it again sends a copy,
    // and the result is the copy's.
    if (event.travelling())
        return dispatchEvent(*event.copyForDispatch());
    // Held so that event.target() stays valid for every listener, even one that drops the node. A
    // node being constructed or destroyed has no owner yet or any more, and none can drop it.
    const auto self = weak_from_this().lock();
    // Weak links let a listener destroy an ancestor without leaving a bad pointer, while an
    // ancestor that is merely moved elsewhere is still visited.
    std::vector<std::weak_ptr<DisplayObject>> path; // parent first, root last
    for (DisplayObject* p = parent_; p; p = p->parent_)
        path.push_back(p->weak_from_this());
    // Listeners added anywhere on the path while the event travels wait for the next dispatch.
    const ListenerId newest = ListenerTable::newestId();
    event.beginDispatch(this);
    // For a button in a panel on a stage, the path is panel, stage: capture walks it backwards as
    // stage, panel, and bubbling walks it forwards. A stop request is checked before each hop and
    // between phases.
    for (auto it = path.rbegin(); it != path.rend() && !event.propagationStopped(); ++it)
        runHop(*it, event, EventPhase::Capturing, newest);
    if (!event.propagationStopped())
        notifyListeners(event, EventPhase::AtTarget, newest);
    for (auto it = path.begin(); event.bubbles() && it != path.end() && !event.propagationStopped(); ++it)
        runHop(*it, event, EventPhase::Bubbling, newest);
    event.endDispatch();
    return !event.isDefaultPrevented();
}

std::optional<double> DisplayObject::numericProperty(const QString& name) const {
    const NumericProperty* p = findProperty(name);
    if (!p)
        return std::nullopt;
    return (this->*(p->get))();
}

bool DisplayObject::setNumericProperty(const QString& name, double value) {
    const NumericProperty* p = findProperty(name);
    if (!p)
        return false;
    (this->*(p->set))(value);
    // True means the name is known, not that anything changed: a width set on empty content is
    // ignored but still returns true.
    return true;
}

} // namespace rt
