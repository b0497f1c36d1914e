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

void BackgroundSync::perform(std::function<void()> task) {
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

// A pending sync goes ahead of the tasks, so that a task never holds back what was appended before it.
void BackgroundSync::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return requested_ || !tasks_.empty() || stopping_; });
        if (!requested_ && tasks_.empty())
            return;
        if (requested_) {
            requested_ = false;
            lock.unlock();
            layer_->sync(path_);
            lock.lock();
        }
        while (!tasks_.empty()) {
            const std::function<void()> task = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            task();
            lock.lock();
        }
        // The appends of the interval wait for one sync together; stopping or a task cuts the wait short.
        wake_.wait_for(lock, kInterval, [this] { return stopping_ || !tasks_.empty(); });
    }
}

} // namespace rt
