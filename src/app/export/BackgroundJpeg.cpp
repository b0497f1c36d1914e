/*
 * Encodes on a pool thread and queues the result back to the application thread. Only this object
 * owns the job; the worker and the queued call hold weak pointers, so dropping job_ is all a
 * withdrawal takes: the worker still finishes, but its bytes are discarded.
 */
#include "app/export/BackgroundJpeg.h"

#include "app/export/JpegEncoder.h"
#include "runtime/render/Raster.h"
#include "runtime/services/InFlight.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

#include <utility>

namespace velmora::export_ {

struct BackgroundJpeg::Job {
    Done done;
    rt::InFlight::Token inFlight = rt::InFlight::hold();
};

void BackgroundJpeg::start(std::shared_ptr<const rt::Raster> picture, int quality, Done done) {
    cancel();
    job_ = std::make_shared<Job>();
    job_->done = std::move(done);
    std::weak_ptr<Job> weak = job_;
    QThreadPool::globalInstance()->start([weak, picture = std::move(picture), quality] {
        std::optional<QByteArray> bytes = JpegEncoder(quality).encode(*picture);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weak, bytes = std::move(bytes)]() mutable {
                // The job is only touched here, on the application thread.
                if (const auto job = weak.lock()) {
                    // Emptying done first makes running() false while the callback runs, so it may
                    // start another encoding.
                    const Done done = std::exchange(job->done, nullptr);
                    // Held locally, the token lasts until done has returned.
                    rt::InFlight::Token inFlight = std::move(job->inFlight);
                    done(std::move(bytes));
                }
            },
            Qt::QueuedConnection);
    });
}

bool BackgroundJpeg::hasDone() const {
    return static_cast<bool>(job_->done);
}

void BackgroundJpeg::cancel() {
    job_.reset();
}

} // namespace velmora::export_
