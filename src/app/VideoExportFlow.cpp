/*
 * Runs a video export from the size and length picked on a panel, a slice of work per frame.
 * start() creates the export and hooks step() into the frame loop, and step() updates the panel
 * until the export finishes or fails. step() uses the export unchecked, so the hook must never
 * outlive it.
 */
#include "app/VideoExportFlow.h"

#include "app/IVelmora.h"
#include "app/events/AdvancedEvent.h"
#include "app/events/EventNames.h"
#include "app/utils/StatusAnimation.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/time/FrameLoop.h"

namespace velmora {

namespace {

// The part of a frame at 60 per second that rendering may take.
constexpr int kSliceMs = 8;

} // namespace

VideoExportFlow::VideoExportFlow(IVelmora& owner, history::Painting& painting,
                                 rt::DisplayObjectContainer& holder)
    : owner_(owner), painting_(painting) {
    panel_ = userinterface::VideoExportPanel::create(
        {[this](const QString& size, const QString& seconds) { start(size, seconds); }, [this] { stop(); },
         [this] { share(); },
         [this] {
             stop();
             leave();
         }});
    holder.addChild(panel_);
    layout();
}

VideoExportFlow::~VideoExportFlow() {
    leave();
}

// The replay painting and the encoder go with the panel.
void VideoExportFlow::leave() {
    hook_ = {};
    export_.reset();
    // Closing the panel leaves once and the destructor leaves again; by then the panel has no
    // parent and nothing is removed.
    if (auto* holder = panel_->parent())
        holder->removeChild(panel_.get());
}

void VideoExportFlow::layout() {
    panel_->layout(owner_.size().width, owner_.size().height);
}

void VideoExportFlow::start(const QString& size, const QString& seconds) {
    const auto request = export_::VideoRequest::parse(size, seconds);
    // Text that does not parse and an export that cannot be created both give null here, so one
    // failure notice covers them and the panel is left as it is.
    export_ = request ? export_::VideoExport::intoGallery(owner_, painting_, *request) : nullptr;
    if (!export_) {
        utils::StatusAnimation::instance()->showAnimation(utils::StatusAnimation::FAILED);
        return;
    }
    panel_->showProgress(0, std::nullopt);
    hook_ = rt::FrameLoop::add(rt::FramePhase::Tweens, [this] { step(); });
}

void VideoExportFlow::step() {
    const export_::VideoExport::State state = export_->step(kSliceMs);
    panel_->showProgress(export_->progress(), export_->secondsLeft());
    if (state == export_::VideoExport::State::Running)
        return;
    const bool finished = state == export_::VideoExport::State::Finished;
    utils::StatusAnimation::instance()->showAnimation(finished ? utils::StatusAnimation::OK
                                                               : utils::StatusAnimation::FAILED);
    if (!finished) {
        leave();
        return;
    }
    hook_ = {};
    // The path is copied out before the export that supplies it is destroyed.
    finished_ = export_->file();
    export_.reset();
    panel_->showFinished();
}

// The share flow takes the video from here; the panel makes way for its dialog.
void VideoExportFlow::share() {
    // Sent while the panel is still in its holder: once removed, it has no ancestors for the event
    // to bubble to.
    if (finished_)
        panel_->dispatchEvent(events::AdvancedEvent(events::EventNames::SHARE_VIDEO, *finished_, true));
    leave();
}

void VideoExportFlow::stop() {
    hook_ = {};
    export_.reset();
    panel_->showChoices();
}

} // namespace velmora
