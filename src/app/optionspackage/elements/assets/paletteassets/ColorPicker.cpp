/*
 * Turns a point on the shade square into a colour by sampling the rendered picture there, and
 * announces it in two stages: a preview while the pointer moves, then a commit on release. A new
 * base colour re-tints the inner piece and samples the same point again, so the preview follows
 * the hue.
 */
#include "app/optionspackage/elements/assets/paletteassets/ColorPicker.h"

#include "app/events/AdvancedEvent.h"
#include "app/events/EventNames.h"
#include "app/utils/Tint.h"
#include "art/PaletteArt.h"

namespace velmora::optionspackage::elements::assets::paletteassets {

std::shared_ptr<ColorPicker> ColorPicker::create() {
    std::shared_ptr<ColorPicker> square(new ColorPicker());
    square->build(art::PaletteArt::squarePicker());
    if (const auto* holder = square->holder(); holder)
        if (const auto* frame = dynamic_cast<const rt::DisplayObjectContainer*>(holder))
            square->tinted_ = frame->getChildByName(QStringLiteral("h"));
    square->placeMarker(point_);
    return square;
}

void ColorPicker::refresh() {
    selected_color_ = sampleAt(point_);
    placeMarker(point_);
}

void ColorPicker::updatePalette(unsigned base) {
    if (tinted_)
        utils::Tint::apply(*tinted_, base);
    // The raster cached by sampleAt() still shows the old tint, so it must go before the next
    // sample.
    pictureChanged();
    selected_color_ = sampleAt(point_);
    dispatchEvent(events::AdvancedEvent(events::EventNames::CHANGING_COLOR, selected_color_, true));
}

void ColorPicker::setBrightness(double brightness, unsigned color) {
    selected_color_ = color;
    // Both coordinates are equal: brightness 0.75 gives 78 * 0.25 = 19.5, and 0 gives 78, which
    // sampleAt() clamps to the last pixel.
    const double along = kHolderSize * (1 - brightness);
    point_ = {along, along};
    refresh();
}

void ColorPicker::sendNewColor() {
    dispatchEvent(events::AdvancedEvent(events::EventNames::UPDATE_COLOR, selected_color_, true));
}

void ColorPicker::pointMoved(rt::Point point) {
    point_ = point;
    selected_color_ = sampleAt(point_);
    dispatchEvent(events::AdvancedEvent(events::EventNames::CHANGING_COLOR, selected_color_, true));
    placeMarker(point_);
}

void ColorPicker::released() {
    sendNewColor();
    dispatchEvent(events::AdvancedEvent(events::EventNames::COLOR_CHANGED, {}, true));
}

} // namespace velmora::optionspackage::elements::assets::paletteassets
