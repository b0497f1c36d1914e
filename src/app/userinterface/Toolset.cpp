/*
 * Builds the row of tool buttons from one table and passes a press on to the owner as a tool id.
 * The same table places the buttons and answers markerOffset(), so a marker set by that answer
 * lines up with its button. The owner is kept by reference and has to outlive the row.
 */
#include "app/userinterface/Toolset.h"

#include "app/IVelmora.h"
#include "app/utils/BounceController.h"
#include "app/utils/SaturationController.h"
#include "art/ToolbarArt.h"
#include "runtime/events/MouseEvent.h"

#include <cmath>

namespace velmora::userinterface {

using art::Icons;

// The material chip is the smallest a finger takes, to fit the gap between the brush and the text.
const Toolset::Button Toolset::kButtons[7] = {
    {"btn_arrow", "selection", -28, 0.7, Icons::Kind::Move},
    {"btn_pencil", "pencil", 30, 1, Icons::Kind::Pencil},
    {"btn_brush", "brush", 89, 1, Icons::Kind::Brush},
    {"btn_material", "material", 134.5, 1, Icons::Kind::Material, art::ToolbarArt::kBandButton},
    {"btn_text", "text", 180, 1, Icons::Kind::Text},
    {"btn_eraser", "eraser", 257, 1, Icons::Kind::Eraser},
    {"btn_picker", "picker", 330, 1, Icons::Kind::Picker},
};

std::shared_ptr<Toolset> Toolset::create(IVelmora& owner) {
    std::shared_ptr<Toolset> row(new Toolset(owner));
    row->build();
    return row;
}

// Each button stands over its marker place.
void Toolset::build() {
    setName(QStringLiteral("toolset_cl"));
    for (const Button& entry : kButtons) {
        auto button = addChild(art::ToolbarArt::toolButton(entry.symbol, entry.chip));
        button->setName(QString::fromLatin1(entry.name));
        button->setX(entry.markerOffset);
        button->setY(kButtonY);
        const std::weak_ptr<rt::DisplayObject> weak = button;
        // entry may be captured by reference because kButtons is static and outlives the
        // listeners.
        subscriptions_.on(*button, rt::MouseEvent::CLICK, [this, weak, &entry](rt::Event&) {
            if (const auto pressed = weak.lock())
                press(pressed, entry);
        });
    }
}

void Toolset::press(const rt::DisplayObjectPtr& button, const Button& entry) {
    // Bounces around kButtonY, the height build() gave the button.
    utils::BounceController::start(button, kButtonY);
    owner_.selectToolById(QString::fromLatin1(entry.toolId));
    utils::SaturationController::create(button, entry.pulse);
}

void Toolset::updateSize(double w) {
    // Centres the row in the width w on a whole unit, then shifts it 10 to the right.
    setX(std::floor((w - kRowWidth) / 2) + 10);
}

// Looks up by tool id, not button name: "selection" gives -28, while "btn_arrow" or an unknown id
// gives no value, which the caller has to handle.
std::optional<double> Toolset::markerOffset(const QString& toolId) {
    for (const Button& entry : kButtons)
        if (toolId == QLatin1String(entry.toolId))
            return entry.markerOffset;
    return std::nullopt;
}

} // namespace velmora::userinterface
