/*
 * Turns a progress into the x of a knob and back, and lets a finger move that knob along the
 * track. A press on the knob starts a drag; each move places the knob within its travel and raises
 * an event, and the listener reads the progress back from the knob's position. No progress is
 * stored here, so the knob's x is the only record of it and the owner must set the progress again
 * after a resize.
 */
#include "app/interfaceelements/timemachinebox/ToolMachineLayout.h"

#include "app/events/AdvancedEvent.h"
#include "art/PlaybackArt.h"

#include <algorithm>

namespace velmora::interfaceelements::timemachinebox {

using art::PlaybackArt;
using utils::ControlPanelButton;

namespace {

// Where the buttons' centres stand, left of the track: their touch squares keep a gap between them,
// and the home square stays inside the band's frame.
constexpr double kHomeX = -14;
constexpr double kPlayX = 36;

template <class Node> std::shared_ptr<Node> named(std::shared_ptr<Node> node, const char* name) {
    node->setName(QString::fromLatin1(name));
    return node;
}

} // namespace

std::shared_ptr<ToolMachineLayout> ToolMachineLayout::create() {
    std::shared_ptr<ToolMachineLayout> layout(new ToolMachineLayout());
    layout->build();
    return layout;
}

void ToolMachineLayout::build() {
    bg_ = addChild(named(rt::Sprite::create(), "bg_cl"));
    bg2_ = addChild(named(ScaleBackground::create(), "bg2_cl"));
    bg2_->setX(kFillX);
    bg2_->setY((PlaybackArt::kTrackHeight - ScaleBackground::kHeight) / 2);
    fill_ = addChild(named(rt::Shape::create(), "slider_bg_cl"));
    fill_->setX(kFillX);
    slider_ = addChild(named(rt::Sprite::create(), "slider_cl"));
    PlaybackArt::drawKnob(slider_->graphics());
    subscriptions_.on(*slider_, utils::PointerDrag::pressType(), this, &ToolMachineLayout::onKnobPress);
    play_ = addChild(named(ControlPanelButton::create(ControlPanelButton::BUTTON_PLAY), "btn_play"));
    home_ = addChild(named(ControlPanelButton::create(ControlPanelButton::BUTTON_HOME), "btn_home"));
    for (const auto& [button, x] : {std::pair{play_, kPlayX}, std::pair{home_, kHomeX}}) {
        button->setX(x);
        button->setY(PlaybackArt::kTrackHeight / 2);
    }
}

// The inverse of setProgress: for a width of 269 the travel is 200, so a knob at 159 reads (159 -
// 59) / 200 = 0.5.
double ToolMachineLayout::getProgress() const {
    return (slider_->x() - knobStart()) / knobTravel();
}

void ToolMachineLayout::setProgress(double progress) {
    if (size_.width <= 0)
        return;
    placeKnob(knobStart() + progress * knobTravel());
}

void ToolMachineLayout::placeKnob(double x) {
    slider_->setX(x);
    // The fill begins at 52 and the knob at 59, so the fill is 7 wide even at progress 0.
    fillWidth_ = slider_->x() - fill_->x();
    PlaybackArt::drawFill(fill_->graphics(), fillWidth_);
}

void ToolMachineLayout::onKnobPress(rt::Event& event) {
    const auto press = utils::PointerDrag::pressOf(event);
    if (!press || size_.width <= 0 ||
        !drag_.begin(*slider_, *press, {[this](rt::Point at) { dragTo(at); }, [this] { endDrag(); }}))
        return;
    // Keeping the offset stops the knob from jumping under the finger: pressed at 162 with the
    // knob at 159 gives 3, and a finger at 180 then places it at 177.
    grab_ = globalToLocal(press->stage).x - slider_->x();
    isDragging_ = true;
}

void ToolMachineLayout::dragTo(rt::Point stage) {
    const double x = globalToLocal(stage).x - grab_;
    placeKnob(std::clamp(x, knobStart(), knobStart() + knobTravel()));
    reportProgress();
}

void ToolMachineLayout::endDrag() {
    // Cleared before the report, because TimeMachineBox settles the history only when it finds the
    // drag over.
    isDragging_ = false;
    reportProgress();
}

void ToolMachineLayout::reportProgress() {
    dispatchEvent(events::AdvancedEvent(LAYOUT_SET_PROGRESS, true));
}

void ToolMachineLayout::start() {
    play_->setMode(ControlPanelButton::BUTTON_PAUSE);
}

void ToolMachineLayout::pause() {
    play_->setMode(ControlPanelButton::BUTTON_PLAY);
}

void ToolMachineLayout::home() {
    play_->setMode(ControlPanelButton::BUTTON_PLAY);
}

// The ticks and the visible track begin where the fill does; the buttons stand on the rest.
void ToolMachineLayout::setSize(const rt::Rect& rect) {
    AbstractLayout::setSize(rect);
    PlaybackArt::drawTrack(bg_->graphics(), kFillX, rect.width, rect.height);
    bg2_->updateSize(rect.width - kFillX);
}

} // namespace velmora::interfaceelements::timemachinebox
