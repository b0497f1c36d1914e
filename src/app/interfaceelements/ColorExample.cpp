/*
 * Tints a swatch with a colour that follows the display parent: entering the stage subscribes to
 * that parent's colour events, leaving drops the subscription, and each colour goes through
 * show().
 */
#include "app/interfaceelements/ColorExample.h"

#include "app/events/AdvancedEvent.h"
#include "app/events/EventNames.h"
#include "app/utils/Tint.h"
#include "art/ColorExampleArt.h"

namespace velmora::interfaceelements {

std::shared_ptr<ColorExample> ColorExample::create(CurrentColor currentColor) {
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<ColorExample> example(new ColorExample(std::move(currentColor)));
    example->build();
    return example;
}

void ColorExample::build() {
    setMouseEnabled(false);
    setMouseChildren(false);
    swatch_ = art::ColorExampleArt::addPieces(*this);
    subscriptions_.on(*this, rt::Event::ADDED_TO_STAGE, [this](rt::Event&) { onAddedToStage(); });
    subscriptions_.on(*this, rt::Event::REMOVED_FROM_STAGE, [this](rt::Event&) { onRemovedFromStage(); });
}

void ColorExample::onAddedToStage() {
    isVisible_ = true;
    // Dropping the earlier subscription first keeps one listener at most, on the current parent.
    parent_.clear();
    if (auto* holder = parent())
        parent_.on(*holder, events::EventNames::CHANGING_COLOR, [this](rt::Event& e) {
            if (const auto* changing = e.as<events::AdvancedEvent>())
                show(unsigned(changing->data().toNumber()));
        });
    // Without a callback the preview starts at 0, which is black.
    show(currentColor_ ? currentColor_() : 0);
}

void ColorExample::onRemovedFromStage() {
    isVisible_ = false;
    parent_.clear();
}

void ColorExample::show(unsigned color) {
    // Recorded even when there is no swatch to tint.
    shown_ = color;
    if (swatch_)
        utils::Tint::apply(*swatch_, color);
}

void ColorExample::destroy() {
    removeFromParent();
}

} // namespace velmora::interfaceelements
