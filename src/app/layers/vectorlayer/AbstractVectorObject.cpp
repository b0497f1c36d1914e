/*
 * Keeps a placed object's record, position and matrix in step, and turns pointer input into
 * selection frames. Committed changes of position or matrix go through noteUpdate, which raises a
 * bubbling event, while a matrix applied as a preview changes only what is shown. Frames are added
 * beside the object in its parent; the object itself holds weak pointers, so a frame that has been
 * freed reads as none. Stage presses are heard only once the object is added to a stage, and
 * listenToPointer has to run before that.
 */
#include "app/layers/vectorlayer/AbstractVectorObject.h"

#include "app/layers/vectorlayer/Selection.h"
#include "app/layers/vectorlayer/VectorLayer.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/TouchEvent.h"

#include <QRandomGenerator>

namespace velmora::layers::vectorlayer {

namespace {

const QString kClass = QStringLiteral("class");
const QString kUid = QStringLiteral("uid");
const QString kX = QStringLiteral("x");
const QString kY = QStringLiteral("y");
const QString kMatrix = QStringLiteral("matrix");

// matrixOf reads back the same six names, so the two functions must change together or stored
// matrices are lost.
rt::Record recordOf(const rt::Matrix& m) {
    return rt::Record{{QStringLiteral("a"), m.a},   {QStringLiteral("b"), m.b},
                      {QStringLiteral("c"), m.c},   {QStringLiteral("d"), m.d},
                      {QStringLiteral("tx"), m.tx}, {QStringLiteral("ty"), m.ty}};
}

rt::Matrix matrixOf(const rt::Record& r) {
    const auto n = [&r](const char* name) { return r.get(QString::fromLatin1(name)).toNumber(); };
    return {n("a"), n("b"), n("c"), n("d"), n("tx"), n("ty")};
}

// A stage press inside node, in the stage's own units.
bool hits(const rt::DisplayObject& node, rt::Point stagePoint) {
    return node.visible() && node.hitTestPoint(stagePoint.x, stagePoint.y, true);
}

} // namespace

AbstractVectorObject::AbstractVectorObject(IVelmora& document, VectorLayer* vectorLayer, QString className)
    : document_(document), vector_layer_(vectorLayer), object_data_{{kClass, std::move(className)}},
      container_(rt::Sprite::create()) {
    addChild(container_);
}

AbstractVectorObject::~AbstractVectorObject() = default;

IVectorLayer* AbstractVectorObject::layer() const {
    return vector_layer_;
}

// Replaces the whole record, class and uid included, by a deep copy, so later changes here do not
// reach the caller's record.
void AbstractVectorObject::setData(const rt::Record& source, bool silently) {
    object_data_ = source.deepCopy();
    if (source.has(kX))
        setX(source.get(kX).toNumber());
    if (source.has(kY))
        setY(source.get(kY).toNumber());
    if (!silently)
        noteUpdate();
    native_position_ = {source.get(kX).toNumber(), source.get(kY).toNumber()};
    const auto matrix = source.get(kMatrix).record();
    object_matrix_ = matrix ? matrixOf(*matrix) : rt::Matrix{};
    // Loaded data counts as committed, so the working and the native matrix start out equal.
    object_native_matrix_ = object_matrix_;
    redraw();
}

void AbstractVectorObject::redraw() {
    container_->setMatrix(object_matrix_);
    rt::Event note(REDRAW_OBJECT, true);
    dispatchEvent(note);
}

// Without impactData only the working matrix moves: getNativeMatrix and the record keep the last
// committed one. With it, the event is raised only when the record differs, so committing the same
// matrix twice in a row notes one change.
void AbstractVectorObject::applyMatrix(const rt::Matrix& matrix, bool impactData) {
    if (impactData) {
        object_native_matrix_ = matrix;
        const rt::Value record(recordOf(matrix));
        if (!(object_data_.get(kMatrix) == record)) {
            object_data_.set(kMatrix, record);
            noteUpdate();
        }
    }
    object_matrix_ = matrix;
    redraw();
}

void AbstractVectorObject::setPosition(rt::Point point) {
    setX(point.x);
    setY(point.y);
    native_position_ = point;
    object_data_.set(kX, point.x);
    object_data_.set(kY, point.y);
    noteUpdate();
}

void AbstractVectorObject::noteUpdate() {
    if (locked_)
        return;
    // Set before the event, so that a listener finds the uid in the record; one already there is
    // kept.
    if (!object_data_.has(kUid))
        object_data_.set(kUid, QStringLiteral("_") + QString::number(QRandomGenerator::global()->generateDouble()));
    rt::Event committed(COMMITTED, true);
    dispatchEvent(committed);
}

void AbstractVectorObject::destroy(bool silently) {
    deselect();
    isActive_ = false;
    subscriptions_.clear();
    stageSubscriptions_.clear();
    if (!silently) {
        rt::Event gone(DESTROY);
        dispatchEvent(gone);
        // Raised before removeFromParent, since a bubbling event needs the parent to climb
        // through.
        rt::Event committed(COMMITTED, true);
        dispatchEvent(committed);
    }
    removeFromParent();
}

// ---- pointer

void AbstractVectorObject::listenToPointer() {
    subscriptions_.on(*this, rt::MouseEvent::CLICK, [this](rt::Event&) {
        if (vector_layer_ && vector_layer_->context().selecting())
            select();
    });
    subscriptions_.on(*this, rt::MouseEvent::ROLL_OVER, [this](rt::Event&) { showHover(); });
    subscriptions_.on(*this, rt::MouseEvent::ROLL_OUT, [this](rt::Event&) { removeHover(); });
    subscriptions_.on(*this, rt::TouchEvent::TOUCH_BEGIN, this, &AbstractVectorObject::onTouchBegin);
    subscriptions_.on(*this, rt::Event::ADDED_TO_STAGE, [this](rt::Event&) { onAddedToStage(); });
}

void AbstractVectorObject::onAddedToStage() {
    // An object that is taken off and added again gets here a second time; clearing first keeps it
    // to one stage listener.
    stageSubscriptions_.clear();
    stageSubscriptions_.on(*stage(), rt::MouseEvent::MOUSE_DOWN, this, &AbstractVectorObject::onStagePress);
}

void AbstractVectorObject::onStagePress(rt::Event& event) {
    const auto& press = *event.as<rt::MouseEvent>();
    const rt::Point at{press.stageX, press.stageY};
    const auto frame = selection();
    // A press that hits neither the object nor its frame ends the selection. On an object not yet
    // selected a press does nothing here; the click that follows may select it.
    if (!hitsFrames(at)) {
        deselect();
        return;
    }
    if (frame)
        frame->dragSelection();
}

// A finger on a selected picture moves or pinches it instead of panning the canvas.
void AbstractVectorObject::onTouchBegin(rt::Event& event) {
    const auto frame = selection();
    if (!frame)
        return;
    event.stopPropagation();
    const auto& touch = *event.as<rt::TouchEvent>();
    frame->touchDown(touch.touchPointID, {touch.stageX, touch.stageY});
}

bool AbstractVectorObject::hitsFrames(rt::Point stagePoint) const {
    if (hits(*this, stagePoint))
        return true;
    const auto frame = selection();
    return frame && frame->parent() && hits(*frame, stagePoint);
}

std::shared_ptr<Selection> AbstractVectorObject::select() {
    // The old frames go even when no new one can be made, so a null result also means that nothing
    // is selected.
    deselect();
    if (!parent() || !vector_layer_)
        return nullptr;
    auto frame = Selection::create(vector_layer_->context());
    parent()->addChild(frame);
    frame->add(std::static_pointer_cast<AbstractVectorObject>(sharedPtr()));
    selection_ = frame;
    return frame;
}

void AbstractVectorObject::deselect() {
    removeHover();
    if (const auto frame = selection_.lock())
        frame->destroy();
    selection_.reset();
}

void AbstractVectorObject::showHover() {
    // No hover on a selected object, and none on top of a living hover, since temp_selection_ can
    // follow only one frame for removeHover to destroy.
    if (selection() || temp_selection_.lock() || !parent() || !vector_layer_ ||
        !vector_layer_->context().selecting())
        return;
    auto hover = Selection::create(vector_layer_->context(), true);
    parent()->addChild(hover);
    hover->add(std::static_pointer_cast<AbstractVectorObject>(sharedPtr()));
    temp_selection_ = hover;
}

void AbstractVectorObject::removeHover() {
    if (const auto hover = temp_selection_.lock())
        hover->destroy();
    temp_selection_.reset();
}

} // namespace velmora::layers::vectorlayer
