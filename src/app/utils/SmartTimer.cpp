#include "app/utils/SmartTimer.h"

#include "runtime/events/TimerEvent.h"
#include "runtime/time/Clock.h"

#include <QRandomGenerator>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace velmora::utils {

int SmartTimer::setTimeout(Handler handler, double time, rt::List args) {
    if (!handler || !(time > 0))
        return -1;
    ensureService();
    const int id = drawId();
    pending_.emplace(id, Pending{wallClockMs(), time, std::move(handler), std::move(args)});
    service_->start();
    return id;
}

void SmartTimer::clearTimeout(int id) {
    pending_.erase(id);
    stopServiceWhenIdle();
}

void SmartTimer::reset() {
    pending_.clear();
    service_.reset();
}

std::int64_t SmartTimer::wallClockMs() {
    return rt::Clock::wallClock().toMSecsSinceEpoch();
}

int SmartTimer::drawId() {
    // A whole number from 0 to half the largest 32-bit signed integer, never one still pending.
    constexpr double range = std::numeric_limits<std::int32_t>::max() / 2.0;
    int id;
    do
        id = static_cast<int>(std::floor(range * QRandomGenerator::global()->generateDouble()));
    while (pending_.contains(id));
    return id;
}

void SmartTimer::ensureService() {
    if (service_)
        return;
    service_ = std::make_unique<rt::Timer>(kServicePeriodMs);
    service_->addEventListener(rt::TimerEvent::TIMER, [](rt::Event&) { tick(); });
}

void SmartTimer::stopServiceWhenIdle() {
    if (pending_.empty() && service_)
        service_->stop();
}

void SmartTimer::tick() {
    const std::int64_t now = wallClockMs();
    std::vector<int> due;
    for (const auto& [id, record] : pending_)
        if (std::abs(now - record.start) >= record.time)
            due.push_back(id);
    // A handler may clear a timeout that was due with it; that one then does not fire.
    for (int id : due)
        fire(id);
    if (!due.empty())
        stopServiceWhenIdle();
}

void SmartTimer::fire(int id) {
    auto node = pending_.extract(id);
    if (node.empty())
        return;
    try {
        node.mapped().handler(node.mapped().args);
    } catch (...) {
        // A failing handler must not stop the other timeouts.
    }
}

} // namespace velmora::utils
