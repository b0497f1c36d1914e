#pragma once

#include "app/events/EventNames.h"
#include "app/optionspackage/elements/SpaceElement.h"
#include "app/optionspackage/elements/assets/paletteassets/ColorPicker.h"
#include "app/optionspackage/elements/assets/paletteassets/PalettePicker.h"
#include "app/utils/ZoomGesture.h"
#include "runtime/events/Subscriptions.h"

#include <memory>

namespace velmora::optionspackage::elements {

// The colour palette ("palette_cl"): the hue wheel chooses a base colour that tints the shade
// square, where the final colour is chosen. It wires the two together (each base colour the wheel
// reports re-tints the square, which reports the colour under its marker), commits the colour when
// a finger lifts from either, moves both markers to a colour the picker tool forces, and grows or
// shrinks between 1.4 and 3 times its size by pinch or wheel. Its origin is its bottom-right corner.
class PaletteElement : public SpaceElement {
public:
    static inline const QString NAME = QStringLiteral("palette_cl");
    static inline const QString& FORCE_COLOR = events::EventNames::FORCE_COLOR;
    static constexpr double kMinScale = 1.4;
    static constexpr double kMaxScale = 3;

    static std::shared_ptr<PaletteElement> create();

    // Moves both pickers to match color and makes it the application's colour, exactly.
    void setCustomColor(unsigned color);
    // Samples both pickers again.
    void refresh(tools::ToolClass* tool) override;
    // Scales the palette by f, kept between kMinScale and kMaxScale and within its room.
    void scaleBy(double f);
    // The widest the palette may grow, in its parent's units, so that it stays on the screen and
    // clear of its neighbours; it shrinks at once to fit, below kMinScale when it must.
    void setRoom(double width);

    const assets::paletteassets::PalettePickerPtr& wheel() const { return wheel_; }
    const assets::paletteassets::ColorPickerPtr& square() const { return square_; }

private:
    PaletteElement() = default;
    void build();
    void onAddedToStage();
    void onUpdatePalette(rt::Event& event);
    void onUpdatePalette2(rt::Event& event);
    void onForceColor(rt::Event& event);
    void onZoom(rt::Event& event);
    void onWheel(rt::Event& event);
    void applyScale(double wanted);

    assets::paletteassets::PalettePickerPtr wheel_;
    assets::paletteassets::ColorPickerPtr square_;
    std::unique_ptr<utils::ZoomGesture> zoom_;
    double room_ = 0;
    // Last: listeners go before the state their handlers touch.
    rt::Subscriptions stage_;
    rt::Subscriptions subscriptions_;
};

using PaletteElementPtr = std::shared_ptr<PaletteElement>;

} // namespace velmora::optionspackage::elements
