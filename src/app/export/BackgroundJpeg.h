#pragma once

#include <QByteArray>
#include <functional>
#include <memory>
#include <optional>

namespace rt {
class Raster;
}

namespace velmora::export_ {

// Encodes a picture as JPEG on a worker thread, so that the interface keeps painting frames, and
// hands the bytes back on the application thread. Counts as in flight (rt::InFlight) until then.
class BackgroundJpeg {
public:
    using Done = std::function<void(std::optional<QByteArray> bytes)>;

    BackgroundJpeg() = default;
    ~BackgroundJpeg() { cancel(); }
    BackgroundJpeg(const BackgroundJpeg&) = delete;
    BackgroundJpeg& operator=(const BackgroundJpeg&) = delete;

    // Starts encoding picture at quality, withdrawing an encoding still running. The worker reads
    // picture: nobody may change it meanwhile. done runs later on the application thread with the
    // bytes (none on failure), unless the encoding was withdrawn first.
    void start(std::shared_ptr<const rt::Raster> picture, int quality, Done done);
    // Withdraws the encoding running: its done never runs.
    void cancel();
    // True from start() until done has run or the encoding was withdrawn.
    bool running() const { return job_ && hasDone(); }

private:
    struct Job;
    std::shared_ptr<Job> job_;
    bool hasDone() const;
};

} // namespace velmora::export_
