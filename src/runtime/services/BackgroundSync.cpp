#include "runtime/services/BackgroundSync.h"

#include "runtime/services/FileLayer.h"

namespace rt {

BackgroundSync::BackgroundSync(QString path)
    : path_(std::move(path)), layer_(FileLayer::shared()), worker_([this] { run(); }) {}

BackgroundSync::~BackgroundSync() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void BackgroundSync::request() {
    {
        const std::lock_guard lock(mutex_);
        requested_ = true;
    }
    wake_.notify_one();
}

void BackgroundSync::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return requested_ || stopping_; });
        if (!requested_)
            return;
        requested_ = false;
        lock.unlock();
        layer_->sync(path_);
        lock.lock();
        // The appends of the interval wait for one sync together; stopping cuts the wait short.
        wake_.wait_for(lock, kInterval, [this] { return stopping_; });
    }
}

} // namespace rt
