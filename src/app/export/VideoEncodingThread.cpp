/*
 * Encodes queued frames into a video on a thread of its own. The feeding side adds frames and then
 * calls close() to complete the video or cancel() to drop it, while run() opens the encoder, takes
 * frames through next() and finishes the file. The queue is shared under mutex_, and changed_
 * wakes both sides.
 */
#include "app/export/VideoEncodingThread.h"

#include <chrono>

namespace velmora::export_ {

VideoEncodingThread::VideoEncodingThread(const QString& path, VideoRequest::Placement placement, unsigned paper)
    : thread_(&VideoEncodingThread::run, this, path, placement, paper) {}

VideoEncodingThread::~VideoEncodingThread() {
    // Without this, join() could wait forever for a queue that was not closed.
    cancel();
    thread_.join();
}

bool VideoEncodingThread::hasRoom() const {
    const std::lock_guard lock(mutex_);
    return queue_.size() < kQueued;
}

// The limit is not enforced here, so the caller asks hasRoom() first.
void VideoEncodingThread::add(QImage frame, int times) {
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back({std::move(frame), times});
    }
    changed_.notify_all();
}

void VideoEncodingThread::close() {
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
    }
    changed_.notify_all();
}

void VideoEncodingThread::cancel() {
    {
        const std::lock_guard lock(mutex_);
        cancelled_ = true;
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
}

void VideoEncodingThread::waitForProgress(int ms) {
    std::unique_lock lock(mutex_);
    // May return on a notice, a spurious wake or the timeout, so callers must look at the state
    // again.
    changed_.wait_for(lock, std::chrono::milliseconds(ms));
}

void VideoEncodingThread::run(QString path, VideoRequest::Placement placement, unsigned paper) {
    VideoEncoder encoder(placement, paper);
    const bool done = encoder.open(path) && encodeAll(encoder) && encoder.finish();
    state_ = done ? State::Finished : State::Failed;
    changed_.notify_all();
}

bool VideoEncodingThread::encodeAll(VideoEncoder& encoder) {
    while (const std::optional<Queued> queued = next()) {
        // stopping_ is tested between repeats, so a cancel need not wait for a long still.
        for (int i = 0; i < queued->times && !stopping_; ++i)
            if (!encoder.add(queued->frame))
                return false;
        encoded_ += queued->times;
        changed_.notify_all();
    }
    const std::lock_guard lock(mutex_);
    return !cancelled_;
}

// The frame at the head, once there is one; none once closed and empty, or cancelled.
std::optional<VideoEncodingThread::Queued> VideoEncodingThread::next() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return cancelled_ || closed_ || !queue_.empty(); });
    // Closing still lets the queue run empty; cancelling ends at once.
    if (cancelled_ || queue_.empty())
        return std::nullopt;
    Queued queued = std::move(queue_.front());
    queue_.pop_front();
    return queued;
}

} // namespace velmora::export_
