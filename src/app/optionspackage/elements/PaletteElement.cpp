/*
 * Joins the hue wheel and the shade square into one palette and keeps its scale within limits. A
 * hue reported by the wheel tints the square, and the square's colour goes out as the
 * application's colour. A colour forced from the stage takes the other way, moving both pickers to
 * match. Pinch, wheel and a change of room all end in applyScale, the one place where the limits
 * are worked out.
 */
#include "app/optionspackage/elements/PaletteElement.h"

#include "app/events/AdvancedEvent.h"
#include "app/events/EventNames.h"
#include "app/utils/Utils.h"
#include "art/PaletteArt.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"

#include <algorithm>
#include <cmath>

namespace velmora::optionspackage::elements {

using assets::paletteassets::ColorPicker;
using assets::paletteassets::PalettePicker;

namespace {

// The change of the wheel's hue: its art carries the hue of 39 degrees at the top, with hues
// growing anticlockwise.
constexpr double kTopHue = 39;
// A wheel step of delta scales by 1 + delta / kWheelSteps.
constexpr double kWheelSteps = 20;

} // namespace

std::shared_ptr<PaletteElement> PaletteElement::create() {
    std::shared_ptr<PaletteElement> palette(new PaletteElement());
    palette->build();
    return palette;
}

void PaletteElement::build() {
    setName(NAME);
    subscriptions_.on(*this, PalettePicker::UPDATE_PALETTE, this, &PaletteElement::onUpdatePalette);
    subscriptions_.on(*this, PalettePicker::UPDATE_PALETTE_2, this, &PaletteElement::onUpdatePalette2);
    wheel_ = addChild(PalettePicker::create());
    square_ = addChild(ColorPicker::create());
    art::PaletteArt::addCard(*this, wheel_, square_);
    setScaleX(kMinScale);
    setScaleY(kMinScale);
    square_->updatePalette(wheel_->palette());
    square_->sendNewColor();
    subscriptions_.on(*this, rt::Event::ADDED_TO_STAGE, [this](rt::Event&) { onAddedToStage(); });
}

void PaletteElement::onAddedToStage() {
    rt::Stage* stage = this->stage();
    // The palette may be added to a stage more than once. Clearing first keeps listeners from
    // doubling, and drops the one on the old zoom gesture before that gesture is replaced below.
    stage_.clear();
    stage_.on(*stage, FORCE_COLOR, this, &PaletteElement::onForceColor);
    square_->sendNewColor();
    zoom_ = std::make_unique<utils::ZoomGesture>(*this);
    stage_.on(*zoom_, utils::ZoomGesture::ZOOM, this, &PaletteElement::onZoom);
    stage_.on(*this, rt::MouseEvent::MOUSE_WHEEL, this, &PaletteElement::onWheel);
}

void PaletteElement::onUpdatePalette(rt::Event& event) {
    // The wheel's report is for the square alone, so it goes no further than the palette.
    event.stopPropagation();
    if (const auto* update = event.as<events::AdvancedEvent>())
        square_->updatePalette(unsigned(update->data().toNumber()));
}

void PaletteElement::onUpdatePalette2(rt::Event&) {
    // Sends the colour the square holds now, whatever the incoming event carries.
    dispatchEvent(events::AdvancedEvent(events::EventNames::UPDATE_COLOR, square_->color(), true));
}

void PaletteElement::onForceColor(rt::Event& event) {
    if (const auto* force = event.as<events::AdvancedEvent>(); force && force->data().isNumber())
        setCustomColor(unsigned(force->data().toNumber()));
}

void PaletteElement::setCustomColor(unsigned color) {
    const auto [hue, saturation, value] =
        utils::Utils::RGBtoHSV((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
    // The more saturated the colour, the more its value is lowered: the factor is 1 at saturation
    // 0, 0.75 at 0.5 and 0.5 at 1.
    square_->setBrightness(value * std::abs(0.5 + 0.5 * (1 - saturation)), color);
    // Hues grow anticlockwise from 39 at the top, hence the subtraction: hue 39 gives 0, hue 0
    // gives 39 and hue 240 gives -201.
    wheel_->setHue(kTopHue - hue);
    dispatchEvent(events::AdvancedEvent(events::EventNames::COLOR_CHANGED, {}, true));
    // Comes after the hue and brightness, so that the square ends with the exact colour given and
    // not one sampled near its marker.
    square_->setColor(color);
    square_->sendNewColor();
}

void PaletteElement::refresh(tools::ToolClass*) {
    square_->refresh();
    wheel_->refresh();
}

void PaletteElement::scaleBy(double f) {
    if (f == 1)
        return;
    applyScale(f * scaleX());
}

void PaletteElement::setRoom(double width) {
    room_ = width;
    // Asking for the present scale again only applies the new limit: less room shrinks the
    // palette, more room does not enlarge it.
    applyScale(scaleX());
}

void PaletteElement::applyScale(double wanted) {
    const double current = scaleX();
    const double unscaledWidth = width() / current;
    // A room of 0 means no limit has been set. With an unscaled width of 100, a room of 200 allows
    // a scale of 2.
    const double fits = room_ > 0 && unscaledWidth > 0 ? room_ / unscaledWidth : kMaxScale;
    const double upper = std::min(kMaxScale, fits);
    // The lower bound gives way when the room is tight, because clamp needs its bounds in order: a
    // room of 120 for a width of 100 makes both bounds 1.2, below kMinScale.
    const double next = std::clamp(wanted, std::min(kMinScale, upper), upper);
    setScaleX(current * (next / current));
    // Both axes change by the same ratio, taken from the scale read before setScaleX, so the
    // proportions hold.
    setScaleY(scaleY() * (next / current));
}

void PaletteElement::onZoom(rt::Event& event) {
    if (const auto step = utils::ZoomGesture::stepOf(event))
        scaleBy(step->scale);
}

void PaletteElement::onWheel(rt::Event& event) {
    // A delta of 1 scales by 1.05 and a delta of -3 by 0.85; a delta of 0 gives 1, which scaleBy
    // ignores.
    if (const auto* wheel = event.as<rt::MouseEvent>())
        scaleBy(1 + wheel->delta / kWheelSteps);
}

} // namespace velmora::optionspackage::elements
