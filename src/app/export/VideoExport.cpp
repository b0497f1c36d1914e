/*
 * Drives a replay and an encoding thread from the caller's thread without blocking in step(). The
 * two public factories differ only in the folder of the hidden file and in the publish function
 * they pass to start(). Each step() hands over rendered frames while there is room and time, then
 * polls the encoder, and a finished encoder leads to publishing. Every way out of Running goes
 * through end(), which keeps the file only on success.
 */
#include "app/export/VideoExport.h"

#include "app/IVelmora.h"
#include "app/export/GalleryFile.h"
#include "app/utils/Utils.h"
#include "runtime/services/Files.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace velmora::export_ {

namespace {

constexpr unsigned kPaper = 0xFFFFFF;
constexpr int kWaitMs = 20;

// A hidden name beside the final one, on its volume, so that naming the finished file is a rename.
QString hiddenFileIn(const QString& folder) {
    rt::Files::makeFolder(folder);
    return folder + QStringLiteral("/.video-") + utils::Utils::getRandom(8) + QStringLiteral(".part");
}

} // namespace

std::unique_ptr<VideoExport> VideoExport::start(IVelmora& owner, history::Painting& live,
                                                const VideoRequest& request, const QString& temporary,
                                                Publish publish) {
    const std::optional<VideoRequest::Placement> placement = request.placement(owner.documentSize());
    if (!placement)
        return nullptr;
    return std::unique_ptr<VideoExport>(
        new VideoExport(owner, live, request, *placement, temporary, std::move(publish)));
}

std::unique_ptr<VideoExport> VideoExport::intoGallery(IVelmora& owner, history::Painting& live,
                                                      const VideoRequest& request) {
    return start(owner, live, request, hiddenFileIn(GalleryFile::folder()), [](const QString& written) {
        return GalleryFile::place(written, QDateTime::currentDateTime(), QStringLiteral(".mp4"));
    });
}

std::unique_ptr<VideoExport> VideoExport::intoFile(IVelmora& owner, history::Painting& live,
                                                   const VideoRequest& request, const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    return start(owner, live, request, hiddenFileIn(folder), [path](const QString& written) {
        return QFile::rename(written, path) ? std::optional<QString>(path) : std::nullopt;
    });
}

// The initialisers lean on the declaration order: both frame counts ask replay_ for its finish,
// and the encoder opens temporary_, so those members must stay declared first.
VideoExport::VideoExport(IVelmora& owner, history::Painting& live, const VideoRequest& request,
                         VideoRequest::Placement placement, QString temporary, Publish publish)
    : replay_(owner, live, placement.scale), temporary_(std::move(temporary)), publish_(std::move(publish)),
      frames_(request.frameCount(replay_.finish())), replayFrames_(request.replayFrames(replay_.finish())),
      encoder_(std::make_unique<VideoEncodingThread>(temporary_, placement, kPaper)) {
    clock_.start();
}

VideoExport::~VideoExport() {
    cancel();
}

VideoExport::State VideoExport::step(int budgetMs) {
    if (state_ != State::Running)
        return state_;
    // The clock is read only before a frame, so a step can overrun its budget by one frame; with a
    // budget of 0 it renders nothing but still polls the encoder.
    const qint64 until = clock_.elapsed() + budgetMs;
    while (rendered_ < replayFrames_ + 1 && encoder_->hasRoom() && clock_.elapsed() < until)
        renderNext();
    conclude();
    return state_;
}

VideoExport::State VideoExport::runToEnd() {
    while (step(kWaitMs) == State::Running)
        encoder_->waitForProgress(kWaitMs);
    return state_;
}

// Frame i shows the history up to the fraction (i + 1) / replayFrames; one more hand-over holds
// the end for the last second.
void VideoExport::renderNext() {
    if (rendered_ < replayFrames_) {
        // The copy gives the encoding thread pixels of its own while the replay goes on drawing.
        encoder_->add(replay_.at(double(rendered_ + 1) / replayFrames_).copy());
    } else {
        // For a 15 second video, 420 replay frames are followed by this single hand-over shown 30
        // times, 450 in all.
        encoder_->add(replay_.at(1).copy(), frames_ - replayFrames_);
        encoder_->close();
    }
    ++rendered_;
}

void VideoExport::conclude() {
    switch (encoder_->state()) {
    case VideoEncodingThread::State::Running:
        return;
    case VideoEncodingThread::State::Failed:
        end(State::Failed);
        return;
    case VideoEncodingThread::State::Finished:
        // Destroying the encoder joins its thread before the file is renamed.
        encoder_.reset();
        file_ = publish_(temporary_);
        end(file_ ? State::Finished : State::Failed);
    }
}

void VideoExport::cancel() {
    if (state_ == State::Running)
        end(State::Cancelled);
}

// The encoder goes first, so that its thread has ended before the file is deleted.
void VideoExport::end(State state) {
    state_ = state;
    encoder_.reset();
    if (state != State::Finished)
        rt::Files::remove(temporary_);
}

double VideoExport::progress() const {
    if (state_ == State::Finished)
        return 1;
    // After a cancel or failure there is no encoder, so progress falls back to 0 and secondsLeft()
    // gives none.
    return encoder_ ? double(encoder_->encoded()) / frames_ : 0;
}

std::optional<double> VideoExport::secondsLeft() const {
    const double done = progress();
    if (done <= 0)
        return std::nullopt;
    // With a quarter done after 10 seconds, 10 * 0.75 / 0.25 leaves 30 seconds.
    return clock_.elapsed() / 1000.0 * (1 - done) / done;
}

} // namespace velmora::export_
