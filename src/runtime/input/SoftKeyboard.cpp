/*
 * Holds the one installed keyboard and passes its rectangle on to the stage, raising an event only
 * when visibility flips.
 */
#include "runtime/input/SoftKeyboard.h"

#include "runtime/display/Stage.h"
#include "runtime/events/SoftKeyboardEvent.h"
#include "runtime/input/SystemSoftKeyboard.h"

namespace rt {

namespace {

std::unique_ptr<SoftKeyboard>& installed() {
    static std::unique_ptr<SoftKeyboard> keyboard;
    return keyboard;
}

} // namespace

SoftKeyboard& SoftKeyboard::instance() {
    if (!installed())
        installed() = std::make_unique<SystemSoftKeyboard>();
    return *installed();
}

// Destroys the previous keyboard, so references from instance() must not be kept across this call.
void SoftKeyboard::install(std::unique_ptr<SoftKeyboard> keyboard) {
    installed() = std::move(keyboard);
}

void SoftKeyboard::setRectangle(const Rect& rect) {
    // Read before the overwrite; a keyboard that merely grows or moves updates the stage without
    // an event.
    const bool wasShown = !rectangle_.isEmpty();
    rectangle_ = rect;
    const auto stage = stage_.lock();
    if (!stage)
        return;
    stage->setSoftKeyboardRect(rect);
    if (wasShown == !rect.isEmpty())
        return;
    SoftKeyboardEvent event(rect.isEmpty() ? SoftKeyboardEvent::DEACTIVATE : SoftKeyboardEvent::ACTIVATE);
    const auto focus = stage->focus();
    event.relatedObject = focus;
    if (focus)
        focus->dispatchEvent(event);
    else
        stage->dispatchEvent(event);
}

} // namespace rt
