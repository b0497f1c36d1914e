/*
 * Picks the base colour by sampling the wheel at the shared point, so a new wheel opens where the
 * last one was left. Dragging and forcing a hue both go through refresh(), which announces the
 * sample; the release then sends it once more as final.
 */
#include "app/optionspackage/elements/assets/paletteassets/PalettePicker.h"

#include "app/events/AdvancedEvent.h"
#include "app/events/EventNames.h"
#include "art/PaletteArt.h"

#include <cmath>
#include <numbers>

namespace velmora::optionspackage::elements::assets::paletteassets {

std::shared_ptr<PalettePicker> PalettePicker::create() {
    std::shared_ptr<PalettePicker> wheel(new PalettePicker());
    wheel->build(art::PaletteArt::wheelPicker());
    wheel->selected_palette_ = wheel->sampleAt(point_);
    wheel->placeMarker(point_);
    return wheel;
}

void PalettePicker::refresh() {
    selected_palette_ = sampleAt(point_);
    dispatchEvent(events::AdvancedEvent(UPDATE_PALETTE, selected_palette_, true));
    placeMarker(point_);
}

void PalettePicker::setHue(double hue) {
    const double radians = hue * std::numbers::pi / 180;
    // Stage y grows downwards, hence the minus: hue 0 gives (39, 9), the top, and hue 90 gives
    // (69, 39), the right.
    point_ = {kCentre.x + kHueRadius * std::sin(radians), kCentre.y - kHueRadius * std::cos(radians)};
    refresh();
}

void PalettePicker::pointMoved(rt::Point point) {
    point_ = point;
    refresh();
}

void PalettePicker::released() {
    dispatchEvent(events::AdvancedEvent(UPDATE_PALETTE_2, selected_palette_, true));
    dispatchEvent(events::AdvancedEvent(events::EventNames::COLOR_CHANGED, {}, true));
}

} // namespace velmora::optionspackage::elements::assets::paletteassets
