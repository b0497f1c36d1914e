#pragma once

#include <QString>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace rt {

class FileLayer;

// Makes a file's appends durable on a thread of its own, in groups, so that the thread that appends
// never waits for the disk: a request made while a sync runs, or within the interval after one, is
// served by the next sync. Work handed to it runs on the same thread ahead of the next sync, so that
// it never overlaps one. Destroying it serves what was requested and handed over, then stops.
class BackgroundSync {
public:
    // At most one sync in this span: a power loss takes at most about this much of the last appends.
    static constexpr std::chrono::milliseconds kInterval{500};

    explicit BackgroundSync(QString path);
    ~BackgroundSync();
    BackgroundSync(const BackgroundSync&) = delete;
    BackgroundSync& operator=(const BackgroundSync&) = delete;

    // Asks for a sync of what was written so far; returns at once.
    void request();
    // Runs task on the sync's thread, after the tasks handed over before it and ahead of the next
    // sync; returns at once.
    void perform(std::function<void()> task);

private:
    void run();

    const QString path_;
    // The file layer at construction, held for the worker.
    const std::shared_ptr<FileLayer> layer_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool requested_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace rt
