#pragma once

#include "app/optionspackage/elements/assets/paletteassets/AbstractPicker.h"

namespace velmora::optionspackage::elements::assets::paletteassets {

// The hue wheel: chooses the base colour that tints the shade square. Its point is shared by every
// wheel and kept for the whole run. Moving it sends "updatePalette" (bubbling) with the base
// colour; lifting the finger sends "updatePalette2" and then "colorChanged".
class PalettePicker : public AbstractPicker {
public:
    static inline const QString UPDATE_PALETTE = QStringLiteral("updatePalette");
    static inline const QString UPDATE_PALETTE_2 = QStringLiteral("updatePalette2");
    static constexpr rt::Point kInitialPoint{32, 60};
    static constexpr unsigned kInitialPalette = 0xEEFE70;
    // The centre of the wheel and the radius the hue of a forced colour is set on.
    static constexpr rt::Point kCentre{39, 39};
    static constexpr double kHueRadius = 30;

    // A wheel with its art, its base colour sampled at the shared point.
    static std::shared_ptr<PalettePicker> create();

    // The base colour.
    unsigned palette() const { return selected_palette_; }
    // Samples the base colour at the point, sends "updatePalette" and moves the marker.
    void refresh();
    // Moves the point to the wheel's circle of radius 30 at hue degrees clockwise from the top.
    void setHue(double hue);

    static rt::Point point() { return point_; }
    // For tests: the point of a new run.
    static void resetPoint() { point_ = kInitialPoint; }

private:
    PalettePicker() = default;

    void pointMoved(rt::Point point) override;
    void released() override;

    static inline rt::Point point_ = kInitialPoint;
    unsigned selected_palette_ = kInitialPalette;
};

using PalettePickerPtr = std::shared_ptr<PalettePicker>;

} // namespace velmora::optionspackage::elements::assets::paletteassets
