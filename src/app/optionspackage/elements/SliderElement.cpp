/*
 * Lets a vertical scroll bar edit one option of a tool class. Refreshing puts the thumb where the
 * stored option says; dragging only updates the bubble, and the release writes the option and
 * announces it. Scroll positions grow downwards while values grow upwards, so each crossing
 * between the two is 1 minus the other.
 */
#include "app/optionspackage/elements/SliderElement.h"

#include "app/events/AdvancedEvent.h"
#include "app/tools/ToolClass.h"
#include "app/userinterface/customscrollbar/ScrollEvent.h"
#include "art/SliderArt.h"

#include <algorithm>

namespace velmora::optionspackage::elements {

using userinterface::customscrollbar::ScrollEvent;

namespace {

// The sign's place below the end of the track.
constexpr double kSignGap = 24;
// The bubble's dot: radius for the smallest and largest size, and for the intensity.
constexpr double kSmallestDot = 1.5;
constexpr double kLargestDot = 16;
constexpr double kIntensityDot = 13;

} // namespace

SliderElement::SliderElement(Option option) : option_(std::move(option)) {}

// Must run once before refresh(), which uses the slider made here.
void SliderElement::build() {
    addChild(art::SliderArt::card(assets::sizeassets::SizeScrollBar::kTrackLength));
    slider_ = addChild(assets::sizeassets::SizeScrollBar::create());
    slider_->setName(SLIDER);
    auto sign = addChild(art::SliderArt::sign(option_.valueIsSize ? art::SliderArt::Sign::Size
                                                                  : art::SliderArt::Sign::Intensity));
    sign->setY(assets::sizeassets::SizeScrollBar::kTrackLength + kSignGap);
    level_ = addChild(art::SliderArt::levelBubble());
    levelDot_ = level_->getChildByName(QStringLiteral("level_dot"));
    level_->setVisible(false);
    subscriptions_.on(*slider_, ScrollEvent::SCROLL, this, &SliderElement::onScroll);
    subscriptions_.on(*slider_, ScrollEvent::SCROLL_OK, this, &SliderElement::onScrollOk);
}

void SliderElement::refresh(tools::ToolClass* tool) {
    // The pointer is kept without ownership and used again on release, so the tool class must live
    // until the next refresh replaces it. With null the thumb stays where it is.
    tool_ = tool;
    // An option of 0.3 puts the scroll at 0.7, nearer the bottom.
    if (tool)
        slider_->setScroll(1 - tool->optionsHolder().get(option_.name).toNumber());
}

void SliderElement::onScroll(rt::Event& event) {
    if (const auto* scroll = event.as<ScrollEvent>())
        showLevel(1 - scroll->position);
}

// The bubble reaches past the slider's card: the dragged slider stands above its neighbours.
void SliderElement::showLevel(double value) {
    level_->setVisible(slider_->isDragging());
    // The last child is drawn on top, so the slider moves to the end of its parent's list, and
    // only during a drag.
    if (auto* holder = parent(); holder && slider_->isDragging())
        holder->setChildIndex(this, holder->numChildren() - 1);
    level_->setY(slider_->thumb()->y());
    // For a size the radius runs evenly from 1.5 to 16: a value of 0.5 gives 8.75. An intensity
    // keeps the radius at 13 and shows in the dot's alpha instead.
    const double radius =
        option_.valueIsSize ? kSmallestDot + (kLargestDot - kSmallestDot) * value : kIntensityDot;
    // The radius is used directly as the scale, which relies on the dot being drawn with a radius
    // of 1.
    levelDot_->setScaleX(radius);
    levelDot_->setScaleY(radius);
    levelDot_->setAlpha(option_.valueIsSize ? 1 : std::max(value, kFloor));
}

void SliderElement::onScrollOk(rt::Event&) {
    // Hidden before the check for a tool, so the bubble goes away even when there is nothing to
    // edit.
    level_->setVisible(false);
    if (!tool_)
        return;
    const double value = 1 - slider_->scroll();
    // Stored before the event is sent, so listeners that read the options find the new value. At
    // the very bottom the option becomes 0.005 while the event carries 0.
    tool_->optionsHolder().set(option_.name, std::max(value, kFloor));
    dispatchEvent(events::AdvancedEvent(option_.changeEvent, value, true));
}

} // namespace velmora::optionspackage::elements
