/*
 * Drives a stage by hand, passing key strokes to its input router and moving the shared virtual
 * clock.
 */
#include "runtime/host/HeadlessHost.h"

#include "runtime/time/Clock.h"

namespace rt {

HeadlessHost::HeadlessHost(QSize screen) : host_(screen) {}

void HeadlessHost::key(KeyStroke stroke) {
    input().keyDown(stroke.keyCode, stroke.charCode, stroke.modifiers);
    input().keyUp(stroke.keyCode, stroke.charCode, stroke.modifiers);
}

void HeadlessHost::advance(std::int64_t ms) {
    Clock::advance(ms);
}

void HeadlessHost::frames(int n) {
    // Counts finished frames, not passes, because the next due time may belong to a timer; a
    // negative n runs none.
    const std::int64_t target = Clock::frameCount() + std::max(0, n);
    while (Clock::frameCount() < target)
        Clock::advanceTo(Clock::nextDueTime());
}

QImage HeadlessHost::render() {
    host_.paintIfChanged();
    return host_.frame();
}

} // namespace rt
