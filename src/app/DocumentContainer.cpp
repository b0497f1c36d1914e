/*
 * Shows the painting on its canvas with the options panel, toolbar and navigate button around it,
 * and handles pan, zoom, export and saving. Touches, zooms and slides do not settle the canvas
 * themselves: they change the scale, speed_ or options_offset_ and ask for a frame callback.
 * onFrame() then moves the canvas by its speed, placeCanvas() springs it back into the fit box,
 * and the callback is dropped once the canvas rests. Slides and fades are tweens of named numeric
 * properties, which reach the setters through setNumericProperty().
 */
#include "app/DocumentContainer.h"

#include "app/IVelmora.h"
#include "app/export/ComposedPicture.h"
#include "app/export/GalleryNotice.h"
#include "app/export/JpegEncoder.h"
#include "app/history/NewTimeMachine.h"
#include "app/history/Painting.h"
#include "app/interfaceelements/timemachinebox/TimeMachineBox.h"
#include "app/layers/ILayer.h"
#include "app/layers/bitmaplayer/IBitmapLayer.h"
#include "app/layers/vectorlayer/IVectorLayer.h"
#include "app/tools/IDrawingSurface.h"
#include "app/tools/ToolClass.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/TouchEvent.h"
#include "runtime/time/Tweener.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velmora {

using interfaceelements::timemachinebox::TimeMachineBox;

namespace {

constexpr double kFadeSeconds = 0.5;
constexpr double kFadeDelaySeconds = 0.5;
constexpr double kOptionsSlideSeconds = 0.2;
constexpr double kToolsSlideSeconds = 0.25;

const QString kOffset = QStringLiteral("offset");
const QString kToolsOffset = QStringLiteral("toolsOffset");
const QString kOptionsOffset = QStringLiteral("optionsOffset");

// Takes back a part of the overshoot of value past edge.
double springTowards(double value, double edge) {
    // With a share of 0.5, for example, a value of 100 past an edge of 80 would become 90.
    return value + (edge - value) * DocumentContainer::kSpringBack;
}

double decayed(double speed) {
    const double next = speed * DocumentContainer::kSpeedDecay;
    // Multiplying alone would only creep towards zero; cutting at the floor ends the glide.
    return std::abs(next) < DocumentContainer::kSpeedFloor ? 0 : next;
}

} // namespace

std::shared_ptr<DocumentContainer> DocumentContainer::create(IVelmora& owner) {
    // Built in two steps because build() starts a tween through sharedPtr(), which needs an owning
    // shared pointer that does not exist yet inside the constructor.
    std::shared_ptr<DocumentContainer> container(new DocumentContainer(owner));
    container->build();
    active_instance_ = container;
    return container;
}

rt::SpritePtr DocumentContainer::sharedArea() {
    // The container is not kept alive from here; once it is gone, callers get null.
    const auto active = active_instance_.lock();
    return active ? active->shared_area_ : nullptr;
}

DocumentContainer::DocumentContainer(IVelmora& owner) : owner_(owner) {}

// The background joins at the bottom, the navigate button above the layer container, then the
// options panel and the bottom toolbar, as they are built.
void DocumentContainer::build() {
    subscriptions_.on(*TimeMachineBox::instance(), TimeMachineBox::UPDATE_MACHINE_STATE, this,
                      &DocumentContainer::onUpdateMachineState);
    bg_ = addChild(DocumentContainerBackground::create());
    shadow_ = addChild(userinterface::ContainerShadow::create());
    layer_container_ = addChild(LayerContainer::create());
    layer_container_->setName(QStringLiteral("canvas_cl"));
    setMouseEnabled(false);
    navigate_ = addChild(userinterface::NavigateController::instance());
    subscriptions_.on(*navigate_, rt::TouchEvent::TOUCH_BEGIN, this,
                      &DocumentContainer::onNavigateTouchBegin);
    optionsToolset_ = addChild(userinterface::OptionsToolset::create());
    bottomToolset_ = addChild(userinterface::BottomToolset::create(owner_));
    subscriptions_.on(owner_.events(), events::EventNames::STAGE_RESIZE, this,
                      &DocumentContainer::onStageResize);
    updateSize();
    subscriptions_.on(owner_.events(), events::EventNames::DOCUMENT_RESIZE, this,
                      &DocumentContainer::onDocumentResize);
    layout();
    shared_area_ = addChild(rt::Sprite::create());
    // At offset 1 the canvas and its shadow are fully transparent. The tween below waits half a
    // second and then takes half a second to bring them to full opacity.
    setOffset(1);
    setToolsOffset(0);
    optionsToolset_->setVisible(false);
    tweenTo(kOffset, 0, kFadeSeconds, kFadeDelaySeconds);
    const std::pair<QString, Handler> requests[] = {
        {TOGGLE_OPTIONS, &DocumentContainer::onToggleOptions},
        {TOGGLE_TOOLS, &DocumentContainer::onToggleTools},
        {CLEAR_DOCUMENT, &DocumentContainer::onClearDocument},
        {CHANGING_COLOR, &DocumentContainer::onChangingColor},
        {COLOR_CHANGED, &DocumentContainer::onColorChanged},
        {events::EventNames::SAVE_DOCUMENT, &DocumentContainer::onSaveDocument},
    };
    for (const auto& [type, handler] : requests)
        subscriptions_.on(*this, type, this, handler);
    // The canvas listeners wait until the container is on a stage; see onAddedToStage().
    placement_ = listen(rt::Event::ADDED_TO_STAGE, [this](rt::Event& e) { onAddedToStage(e); });
    registerFrameCallback();
}

// ---- size and layout

// A new screen shows the canvas whole at its new fit scale, centred in its box at once rather
// than sprung there from where the old screen had it.
void DocumentContainer::onStageResize(rt::Event&) {
    updateSize();
    const rt::Rect box = fitBox();
    // Centring in numbers: a box 800 wide starting at 100 and a canvas 600 wide give x = 100 + 200
    // / 2 = 200.
    layer_container_->setX(box.x + (box.width - documentWidth()) / 2);
    layer_container_->setY(box.y + kOptionsHeight * options_offset_ + (box.height - documentHeight()) / 2);
    if (videoExport_)
        videoExport_->layout();
}

void DocumentContainer::updateSize() {
    const StageSize& stage = owner_.size();
    container_size_ = {0, 0, stage.width, stage.height};
    bg_->updateSize(container_size_.width, container_size_.height);
    layout();
}

void DocumentContainer::onDocumentResize(rt::Event&) {
    layout();
}

void DocumentContainer::layout() {
    optionsToolset_->setX(std::floor(container_size_.width / 2));
    // Only a starting value: updateDocumentPosition() below sets y again from the slide's present
    // offset.
    optionsToolset_->setY(kOptionsOpenY);
    optionsToolset_->updateSize(container_size_.width, kOptionsHeight);
    updateDocumentPosition();
    setX(0);
    bottomToolset_->updateSize(container_size_.width);
    bottomToolset_->setY(container_size_.height - kToolbarRise);
    // Placed again at the end, because its lowest place depends on the toolbar's size and y, which
    // were set just above.
    placeNavigate();
}

rt::Rect DocumentContainer::documentArea() const {
    return controller::ScreenFit::documentArea(container_size_.width, container_size_.height);
}

// The fitted canvas covers the document area along its tighter axis less the screen's margin; the
// box gives the looser axis the same margin, so a canvas of another shape than the screen rests in
// its middle.
rt::Rect DocumentContainer::fitBox() const {
    const rt::Rect area = documentArea();
    const double fitWidth = owner_.documentSize().width * content_scale_;
    const double fitHeight = owner_.documentSize().height * content_scale_;
    // Example: an area of 1000 by 600 and a fitted canvas of 720 by 540 give shares of 0.72 and
    // 0.9, so cover is 0.9. The box is then 800 by 600 and starts at x = 100, y = 0.
    const double cover = std::max(fitWidth / area.width, fitHeight / area.height);
    // Written as a negation so that NaN leaves here too, as does a canvas or scale of zero, which
    // would otherwise be divided by.
    if (!(cover > 0))
        return area;
    const double w = std::min(area.width, fitWidth / cover);
    const double h = std::min(area.height, fitHeight / cover);
    return {(area.width - w) / 2, (area.height - h) / 2, w, h};
}

// The springy edges carry the canvas along with the options panel; the background moves at once.
void DocumentContainer::updateDocumentPosition() {
    layer_container_->setAlpha(1 - offset_value_);
    shadow_->setAlpha(1 - offset_value_);
    bg_->setY(kOptionsHeight * options_offset_);
    optionsToolset_->setVisible(options_offset_ >= kOptionsShownFrom);
    // Offset 1 is the open place, offset 0 one panel height above it.
    optionsToolset_->setY(kOptionsOpenY - kOptionsHeight * (1 - options_offset_));
    placeNavigate();
    // The canvas may be at rest with no callback running; this wakes it to follow the panel's new
    // lower edge.
    registerFrameCallback();
}

void DocumentContainer::setScale(double scale) {
    // This is the fitted scale, kept apart from the canvas's own: it is the lower limit of zooming
    // and the base of fitBox(). Setting it also undoes any zoom.
    content_scale_ = scale;
    layer_container_->setScaleX(scale);
    layer_container_->setScaleY(scale);
    registerFrameCallback();
}

void DocumentContainer::setOffset(double offset) {
    offset_value_ = offset;
    updateDocumentPosition();
}

void DocumentContainer::setToolsOffset(double offset) {
    tools_offset_ = offset;
    bottomToolset_->setOffset(offset);
}

void DocumentContainer::setOptionsOffset(double offset) {
    options_offset_ = offset;
    updateDocumentPosition();
}

void DocumentContainer::tweenTo(const QString& property, double to, double seconds, double delay) {
    std::shared_ptr<rt::PropertyTarget> self = sharedPtr();
    // One tween is held per property, so a new slide takes the entry of the earlier one, while
    // tweens of other properties keep theirs.
    tweens_[property] =
        rt::Tweener::addTween(self, {.properties = {{property, to}}, .time = seconds, .delay = delay});
}

std::optional<double> DocumentContainer::numericProperty(const QString& name) const {
    // The names here must match those in setNumericProperty(), since a tween reads its start
    // through one and writes its steps through the other.
    if (name == kOffset)
        return offset_value_;
    if (name == kToolsOffset)
        return tools_offset_;
    if (name == kOptionsOffset)
        return options_offset_;
    return Sprite::numericProperty(name);
}

bool DocumentContainer::setNumericProperty(const QString& name, double value) {
    if (name == kOffset)
        setOffset(value);
    else if (name == kToolsOffset)
        setToolsOffset(value);
    else if (name == kOptionsOffset)
        setOptionsOffset(value);
    else
        return Sprite::setNumericProperty(name, value);
    return true;
}

void DocumentContainer::clear() {
    // The layers are gathered first, so that the walk over the children is finished before
    // destroy() can change that list.
    std::vector<layers::ILayer*> found;
    for (const auto& child : layer_container_->children())
        if (auto* layer = dynamic_cast<layers::ILayer*>(child.get()))
            found.push_back(layer);
    for (auto* layer : found)
        layer->destroy();
}

// ---- requests

void DocumentContainer::onAddedToStage(rt::Event&) {
    // Dropped at the first call, so that joining a stage again does not subscribe the canvas
    // twice.
    placement_.reset();
    subscriptions_.on(*layer_container_, rt::TouchEvent::TOUCH_BEGIN, this,
                      &DocumentContainer::onLayerTouchBegin);
    subscriptions_.on(*layer_container_, rt::MouseEvent::MOUSE_WHEEL, this, &DocumentContainer::onWheel);
}

void DocumentContainer::onToggleOptions(rt::Event&) {
    // The flag holds where the panel is heading, not where it is, so a toggle in the middle of a
    // slide turns it back.
    options_on_ = !options_on_;
    tweenTo(kOptionsOffset, options_on_ ? 1 : 0, kOptionsSlideSeconds);
}

void DocumentContainer::closeOptions() {
    // The flag is cleared as well, so that the next toggle opens the panel.
    options_on_ = false;
    tweenTo(kOptionsOffset, 0, kOptionsSlideSeconds);
}

void DocumentContainer::onToggleTools(rt::Event&) {
    tools_on_ = !tools_on_;
    // This offset runs the other way from the options panel's: 0 is shown, 1 is put away.
    tweenTo(kToolsOffset, tools_on_ ? 0 : 1, kToolsSlideSeconds);
}

// Resets the view only: the controller, further up the event's way, clears the painting.
void DocumentContainer::onClearDocument(rt::Event&) {
    closeOptions();
    layer_container_->setScaleX(content_scale_);
    layer_container_->setScaleY(content_scale_);
    layer_container_->setX((container_size_.width - documentWidth()) / 2);
    layer_container_->setY((container_size_.height - documentHeight()) / 2);
    // The view is centred in the whole container here; the frames then spring it into the fit box
    // where the two differ.
    registerFrameCallback();
}

void DocumentContainer::onChangingColor(rt::Event& event) {
    event.stopPropagation();
    // The sample is made at the first colour change and reused afterwards.
    if (!colorExample_ && previewFactory_)
        colorExample_ = previewFactory_();
    // While the sample is already up, further changes leave its place alone.
    if (!colorExample_ || colorExample_->parent())
        return;
    // Directly above the canvas, and so under the navigate button, the options panel and the
    // toolbar.
    addChildAt(colorExample_, getChildIndex(layer_container_) + 1);
    const rt::Rect area = documentArea();
    colorExample_->setX(std::floor(area.width / 2));
    colorExample_->setY(std::floor(area.height / 2));
}

void DocumentContainer::onColorChanged(rt::Event& event) {
    event.stopPropagation();
    if (colorExample_ && colorExample_->parent())
        colorExample_->parent()->removeChild(colorExample_);
}

// The time machine answers with no report of its own, so playback never echoes back here.
void DocumentContainer::onUpdateMachineState(rt::Event&) {
    history::NewTimeMachine::setProgress(TimeMachineBox::instance()->progress());
}

// ---- zoom and navigation

void DocumentContainer::setEnableZoom(bool enable) {
    // Asking for the present state returns early, so a gesture in progress is not torn down and
    // rebuilt.
    if (enable == zoomEnabled())
        return;
    // The listener goes before the gesture it listens to.
    zoomListener_.reset();
    zoomController_.reset();
    if (!enable)
        return;
    zoomController_ = std::make_unique<utils::ZoomGesture>(*layer_container_);
    zoomListener_ = zoomController_->listen(utils::ZoomGesture::ZOOM, [this](rt::Event& e) { onZoom(e); });
}

void DocumentContainer::onZoom(rt::Event& event) {
    const auto step = utils::ZoomGesture::stepOf(event);
    // A permission that was never set counts as a refusal, for zooming as for panning.
    if (!step || !panPermission_ || !panPermission_())
        return;
    scaleCanvas(step->scale, layer_container_->globalToLocal(step->position));
    // Clears the pan's leftover speed, so that the canvas does not glide away under a pinch.
    stopPanMotion();
}

void DocumentContainer::onWheel(rt::Event& event) {
    // A delta of a tenth of kWheelSteps gives a factor of 1.1, and its negative 0.9. Unlike the
    // pinch, the wheel asks for no permission.
    if (const auto* wheel = event.as<rt::MouseEvent>())
        scaleCanvas(1 + wheel->delta / kWheelSteps,
                    layer_container_->globalToLocal({wheel->stageX, wheel->stageY}));
}

// The point under the fingers stays where it is.
void DocumentContainer::scaleCanvas(double f, rt::Point about) {
    if (f == 1)
        return;
    const double current = layer_container_->scaleX();
    // The limits apply to the resulting scale, not the factor. With a fitted scale of 0.4 and a
    // current one of 0.5, a factor of 0.5 asks for 0.25, is held at 0.4, and so applies 0.8.
    // std::clamp requires content_scale_ to be no greater than kMaxZoom.
    const double applied = std::clamp(f * current, content_scale_, kMaxZoom) / current;
    // The canvas's matrix maps into this container, so the fixed point is needed in the
    // container's units.
    const rt::Point p = globalToLocal(layer_container_->localToGlobal(about));
    rt::Matrix m = layer_container_->matrix();
    // Shifts the fixed point to the origin, scales, and shifts back. With p.x = 100, a canvas at x
    // = 40 and a factor of 2, x becomes (40 - 100) * 2 + 100 = -20.
    m.translate(-p.x, -p.y);
    m.scale(applied, applied);
    m.translate(p.x, p.y);
    layer_container_->setMatrix(m);
    registerFrameCallback();
}

void DocumentContainer::stopPanMotion() {
    // The touch id and the stage listeners stay until the finger lifts; with isMoving_ false its
    // further moves are ignored.
    isMoving_ = false;
    touchBeginState_.reset();
    speed_ = {};
}

void DocumentContainer::onNavigateTouchBegin(rt::Event& event) {
    const auto press = utils::PointerDrag::pressOf(event);
    // Only one pointer can hold the button; later presses are ignored until it is released.
    if (!press || navigate_->held())
        return;
    if (!navigateDrag_.begin(*navigate_, *press,
                             {[this](rt::Point at) { dragNavigate(at); }, [this] { releaseNavigate(); }}))
        return;
    navigate_->setTouchName(press->pointer);
    // Where on the button the press landed, so that the button does not jump to put its corner
    // under the finger.
    navigateGrab_ = navigate_->globalToLocal(press->stage);
    // Zooming is on for as long as the button is held, whatever the tool; releaseNavigate() sets
    // it back by tool.
    setEnableZoom(true);
}

void DocumentContainer::dragNavigate(rt::Point stage) {
    const rt::Point at = globalToLocal(stage) - navigateGrab_;
    const rt::Rect area = documentArea();
    const double w = area.width, h = area.height;
    const double top = kOptionsHeight * options_offset_;
    // The place is kept as shares from 0 to 1 of the free span, so it carries over to another
    // screen size. An x at the left margin gives 0, one at w less the margin gives 1, and the
    // middle gives 0.5.
    navigate_position_ = {
        std::clamp((at.x - kNavigateMargin) / (w - 2 * kNavigateMargin), 0.0, 1.0),
        std::clamp((at.y - kNavigateMargin - top) / (h - top - 2 * kNavigateMargin), 0.0, 1.0)};
    placeNavigate();
}

void DocumentContainer::releaseNavigate() {
    navigate_->setTouchName(-1);
    const auto* active = owner_.activeToolClass();
    // After the release zooming stays on only for a tool of the selection kind; with no active
    // tool it goes off.
    setEnableZoom(active && active->kind() == QLatin1String("selection"));
}

// The button stands no lower than kNavigateMargin above the floating tool row, palette and
// sliders, so that it is never under them, whatever its stored place.
void DocumentContainer::placeNavigate() {
    const rt::Rect area = documentArea();
    const double w = area.width, h = area.height;
    const double top = kOptionsHeight * options_offset_;
    const double lowest = bottomToolset_->y() + bottomToolset_->floatingTop() - kNavigateMargin;
    // The reverse of the division in dragNavigate(): share 0 is the upper margin, share 1 the
    // lower.
    const double y = kNavigateMargin + top + navigate_position_.y * (h - top - 2 * kNavigateMargin);
    navigate_->setX(std::floor(kNavigateMargin + navigate_position_.x * (w - 2 * kNavigateMargin)));
    // The upper limit is applied last, so it wins when a low panel and a high tool row leave no
    // room between them.
    navigate_->setY(std::floor(std::max(kNavigateMargin + top, std::min(y, lowest))));
}

// ---- touch panning

void DocumentContainer::onLayerTouchBegin(rt::Event& event) {
    const auto* touch = event.as<rt::TouchEvent>();
    if (!touch || !panPermission_ || !panPermission_())
        return;
    // A negative id means no pan is running. A second finger on the canvas ends the pan rather
    // than taking it over.
    if (layerTouchName_ < 0)
        beginPan(*touch);
    else
        endPan();
}

void DocumentContainer::beginPan(const rt::TouchEvent& touch) {
    rt::Stage* stage = this->stage();
    if (!stage)
        return;
    isMoving_ = true;
    layerTouchName_ = touch.touchPointID;
    touchBeginState_ = touchState(touch);
    speed_ = {};
    // Heard on the stage, so that the pan goes on and ends properly when the finger leaves the
    // canvas.
    stageMove_ = stage->listen(rt::TouchEvent::TOUCH_MOVE, [this](rt::Event& e) { onStageTouchMove(e); });
    stageEnd_ = stage->listen(rt::TouchEvent::TOUCH_END, [this](rt::Event& e) { onStageTouchEnd(e); });
}

void DocumentContainer::onStageTouchMove(rt::Event& event) {
    const auto* touch = event.as<rt::TouchEvent>();
    if (!touch || touch->touchPointID != layerTouchName_ || !isMoving_ || !touchBeginState_)
        return;
    // The canvas is not moved here: the step since the last touch event becomes the speed that the
    // next frame adds. A finger going from x = 100 to 112 gives a speed of 12.
    speed_ = touchPoint(*touch) - touchBeginState_->point;
    registerFrameCallback();
    // The next step is measured from this point, not from where the touch began.
    touchBeginState_ = touchState(*touch);
}

void DocumentContainer::onStageTouchEnd(rt::Event& event) {
    const auto* touch = event.as<rt::TouchEvent>();
    if (touch && touch->touchPointID == layerTouchName_)
        endPan();
}

void DocumentContainer::endPan() {
    // speed_ is left as it is, so that the canvas glides on after the finger lifts;
    // stopPanMotion() is the one that clears it.
    isMoving_ = false;
    layerTouchName_ = -1;
    touchBeginState_.reset();
    stageMove_.reset();
    stageEnd_.reset();
}

rt::Point DocumentContainer::touchPoint(const rt::TouchEvent& touch) const {
    return globalToLocal({touch.stageX, touch.stageY});
}

DocumentContainer::TouchState DocumentContainer::touchState(const rt::TouchEvent& touch) const {
    return {touchPoint(touch), canvasPosition()};
}

// ---- per-frame work

void DocumentContainer::registerFrameCallback() {
    // At most one frame listener exists, so this may be called as often as wanted.
    if (!frame_.active())
        frame_ = listen(rt::Event::ENTER_FRAME, [this](rt::Event& e) { onFrame(e); });
}

void DocumentContainer::onFrame(rt::Event&) {
    // The full speed is used before it decays, so the first frame after a move follows the
    // finger's whole step.
    placeCanvas(canvasPosition() + speed_);
    speed_ = {decayed(speed_.x), decayed(speed_.y)};
}

// The window is the fit box, pushed down by the options panel; each rule sees the result of the one
// before.
void DocumentContainer::placeCanvas(rt::Point wanted) {
    const rt::Rect box = fitBox();
    const double top = box.y + kOptionsHeight * options_offset_;
    // The x at which the canvas's right edge meets the box's. With a box from 100, 800 wide, and a
    // canvas 1000 wide it is -100: any x from -100 to 100 is left alone, while 160 is drawn back
    // towards 100.
    const double right = box.x + box.width - documentWidth();
    const double bottom = top + box.height - documentHeight();
    rt::Point c = wanted;
    if (c.x > box.x)
        c.x = springTowards(c.x, box.x);
    if (c.x < right)
        c.x = springTowards(c.x, right);
    if (c.y < bottom)
        c.y = springTowards(c.y, bottom);
    // Checked after the lower edge, so the upper edge has the last word when the canvas is shorter
    // than the box.
    if (c.y > top)
        c.y = springTowards(c.y, top);
    const rt::Point from = canvasPosition();
    const double move = std::abs(from.x - c.x) + std::abs(from.y - c.y);
    layer_container_->setX(c.x);
    layer_container_->setY(c.y);
    shadow_->fit({c.x, c.y, documentWidth(), documentHeight()});
    // With the callback gone nothing moves the canvas by itself, so code that changes its scale,
    // its speed or the panel's offset must call registerFrameCallback().
    if (move < kRestMove)
        frame_.reset();
    else
        registerFrameCallback();
}

rt::Point DocumentContainer::canvasPosition() const {
    return {layer_container_->x(), layer_container_->y()};
}

double DocumentContainer::documentWidth() const {
    // Uses the canvas's present scale, zoom included, whereas fitBox() works from the fitted
    // scale.
    return owner_.documentSize().width * layer_container_->scaleX();
}

double DocumentContainer::documentHeight() const {
    return owner_.documentSize().height * layer_container_->scaleY();
}

// ---- export and gallery save

std::shared_ptr<rt::Raster> DocumentContainer::getBitmap(bool withFrame, double scale) const {
    return export_::ComposedPicture(*layer_container_, owner_.documentSize()).render(withFrame, scale);
}

std::optional<QByteArray> DocumentContainer::getJPEG(int quality, bool withFrame) const {
    return export_::JpegEncoder(quality).encode(
        export_::ComposedPicture(*layer_container_, owner_.documentSize()), withFrame);
}

// Saves the painting as the canvas shows it now, placed pictures included, once per version of it:
// a save without any change to the strokes or the pictures since the last one, or at the blank
// start of the history without pictures, only closes the panel.
void DocumentContainer::onSaveDocument(rt::Event&) {
    const QString version = history::NewTimeMachine::paintingVersion();
    const auto pictures = std::dynamic_pointer_cast<layers::vectorlayer::IVectorLayer>(
        owner_.drawingSurface().layer(QStringLiteral("IVectorLayer")));
    const bool painted = version != currentVersion_ && history::NewTimeMachine::currentPosition() != 0;
    // Without a picture layer nothing counts as placed, and only the strokes decide.
    const bool placed = pictures && pictures->hasUpdates(savedPictures_);
    // The layer is asked for only when there is something to save; otherwise the null result leads
    // to the early return below.
    const auto layer = std::dynamic_pointer_cast<layers::bitmaplayer::IBitmapLayer>(
        painted || placed ? owner_.requestLayer(QStringLiteral("IBitmapLayer")) : nullptr);
    closeOptions();
    if (!layer || !layer->bitmap())
        return;
    const auto picture = export_::ComposedPicture(*layer_container_, owner_.documentSize()).render();
    // A picture that could not be rendered counts as a failed save, and the gallery is not called.
    const bool saved = picture && gallery_.write(*picture);
    export_::GalleryNotice::tell(saved);
    if (!saved)
        return;
    rt::Event ask(events::EventNames::ASK_USER, true);
    dispatchEvent(ask);
    // Noted only after a successful write, so that a failed save can be tried again without
    // changing the painting.
    currentVersion_ = version;
    if (pictures)
        savedPictures_ = pictures->getLayerData();
}

// The panel goes over the workspace, in its units; a panel left from before goes first.
void DocumentContainer::exportVideo() {
    closeOptions();
    // Dropped explicitly, because the assignment alone would build the new panel before destroying
    // the old one.
    videoExport_.reset();
    videoExport_ = std::make_unique<VideoExportFlow>(owner_, history::Painting::current(), *this);
}

} // namespace velmora
