#pragma once

#include "app/optionspackage/elements/assets/paletteassets/AbstractPicker.h"

namespace velmora::optionspackage::elements::assets::paletteassets {

// The shade square: its inner piece "h" is tinted with the base colour and the rest of its art
// shades it, white at the top left, the base colour itself at the centre, black at the bottom
// right. Its point is shared by every square and kept for the whole run. Moving it sends
// "changingColor" (bubbling) with the colour under the marker; lifting the finger commits the
// colour with "updateColor" and then sends "colorChanged".
class ColorPicker : public AbstractPicker {
public:
    static constexpr rt::Point kInitialPoint{39, 39};

    // A square with its art, tinted with nothing yet.
    static std::shared_ptr<ColorPicker> create();

    // The final colour; writing it sends nothing.
    unsigned color() const { return selected_color_; }
    void setColor(unsigned color) { selected_color_ = color; }
    // Samples the colour at the point and moves the marker.
    void refresh();
    // Tints the inner piece with the base colour, samples the colour at the point and sends
    // "changingColor" with it.
    void updatePalette(unsigned base);
    // Stores color, moves the point to the diagonal at brightness (1 at the top left, 0 at the
    // bottom right) and refreshes, which replaces the stored colour by the sample.
    void setBrightness(double brightness, unsigned color);
    // Sends "updateColor" (bubbling) with the colour.
    void sendNewColor();

    static rt::Point point() { return point_; }
    // For tests: the point of a new run.
    static void resetPoint() { point_ = kInitialPoint; }

private:
    ColorPicker() = default;

    void pointMoved(rt::Point point) override;
    void released() override;

    static inline rt::Point point_ = kInitialPoint;
    unsigned selected_color_ = 0;
    rt::DisplayObjectPtr tinted_;
};

using ColorPickerPtr = std::shared_ptr<ColorPicker>;

} // namespace velmora::optionspackage::elements::assets::paletteassets
