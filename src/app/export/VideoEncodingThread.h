#pragma once

#include "app/export/VideoEncoder.h"

#include <QImage>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace velmora::export_ {

// Encodes frames on a thread of its own, so that the interface thread only renders them. Frames
// wait in a short queue: the interface thread asks for room before it renders the next one, and so
// never blocks. The interface thread makes, feeds and destroys it; the encoder lives on the thread.
//
// 1. the thread opens the encoder on the file, then encodes each frame handed over, in order;
// 2. close() lets it finish the file after the last frame; cancel() stops it at the next frame;
// 3. state() tells when it is over. The file is the owner's to publish or delete after that.
class VideoEncodingThread {
public:
    enum class State { Running, Finished, Failed };
    static constexpr std::size_t kQueued = 6;

    VideoEncodingThread(const QString& path, VideoRequest::Placement placement, unsigned paper);
    // Cancels and waits for the thread.
    ~VideoEncodingThread();
    VideoEncodingThread(const VideoEncodingThread&) = delete;
    VideoEncodingThread& operator=(const VideoEncodingThread&) = delete;

    // Whether a frame can be handed over without waiting.
    bool hasRoom() const;
    // Hands over the next frame, to appear `times` times in a row; the image is not changed after
    // (pass a copy of its own, never a raster's image still drawn into).
    void add(QImage frame, int times = 1);
    // No more frames: the thread finishes the file.
    void close();
    // The thread stops as soon as it can, leaving an unfinished file.
    void cancel();
    // Waits at most about ms for the thread to take a frame or end.
    void waitForProgress(int ms);

    State state() const { return state_.load(); }
    // Frames encoded so far.
    int encoded() const { return encoded_.load(); }

private:
    struct Queued {
        QImage frame;
        int times = 1;
    };
    void run(QString path, VideoRequest::Placement placement, unsigned paper);
    bool encodeAll(VideoEncoder& encoder);
    std::optional<Queued> next();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Queued> queue_;
    bool closed_ = false;
    bool cancelled_ = false;
    // cancelled_ as the encoding loop reads it between the frames of one hand-over.
    std::atomic<bool> stopping_{false};
    std::atomic<State> state_{State::Running};
    std::atomic<int> encoded_{0};
    std::thread thread_;
};

} // namespace velmora::export_
