#pragma once

#include "runtime/core/Value.h"
#include "runtime/time/Timer.h"

#include <functional>
#include <memory>
#include <unordered_map>

namespace velmora::utils {

// One-shot timeouts whose due times are measured on the wall clock, so that time spent suspended counts
// toward them. One shared 100 ms timer tests them and runs only while any is pending; a timeout fires
// at the first test at or after its due time.
class SmartTimer {
public:
    using Handler = std::function<void(const rt::List& args)>;
    static constexpr std::int64_t kServicePeriodMs = 100;

    // Calls handler with args once `time` ms have passed; returns its id, or -1 (nothing scheduled)
    // without a handler or with a time of 0 or less.
    static int setTimeout(Handler handler, double time, rt::List args = {});
    // Withdraws a pending timeout; stops the service timer when none remain. Unknown ids are ignored.
    static void clearTimeout(int id);
    // Interval timers are not provided: always -1.
    static int setInterval() { return -1; }
    // Does nothing, as there are no interval timers.
    static void clearInterval(int) {}

    // The number of timeouts waiting.
    static std::size_t pendingCount() { return pending_.size(); }
    // Whether the shared service timer is running.
    static bool serviceRunning() { return service_ && service_->running(); }

    // For tests: no timeouts, no service timer.
    static void reset();

private:
    struct Pending {
        std::int64_t start;
        double time;
        Handler handler;
        rt::List args;
    };

    static std::int64_t wallClockMs();
    static int drawId();
    static void ensureService();
    static void stopServiceWhenIdle();
    static void tick();
    static void fire(int id);

    static inline std::unordered_map<int, Pending> pending_;
    static inline std::unique_ptr<rt::Timer> service_;
};

} // namespace velmora::utils
