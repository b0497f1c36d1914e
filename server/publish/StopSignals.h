#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace publish {

// Turns SIGTERM and SIGINT into a clean quit of the event loop, so that the request being handled
// finishes and storage is closed. The signal handler only writes to a pipe; the rest happens on the
// loop. One instance per process.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    static void onSignal(int);

    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace publish
