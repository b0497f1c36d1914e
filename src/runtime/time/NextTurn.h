#pragma once

#include <functional>

class QObject;

namespace rt {

// One callback run on a later turn of the Qt event loop, so that an answer never arrives inside the
// call that asked for it. Destroying the holder or calling cancel() withdraws the callback; the
// callback may destroy its holder.
class NextTurn {
public:
    NextTurn() = default;
    ~NextTurn() { cancel(); }
    NextTurn(const NextTurn&) = delete;
    NextTurn& operator=(const NextTurn&) = delete;

    // Queues callback, withdrawing any still waiting. Application thread only.
    void post(std::function<void()> callback);
    // Withdraws the waiting callback, if any.
    void cancel();
    // True while a callback waits to run.
    bool pending() const { return context_ != nullptr; }

private:
    QObject* context_ = nullptr; // owned; deleting it drops the queued call
};

} // namespace rt
