#pragma once

#include "art/StatusArt.h"
#include "runtime/core/Point.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Listener.h"
#include "runtime/time/ScheduledCall.h"

#include <memory>

namespace velmora::utils {

// The one full-screen notice piece, centred on the screen by the controller. It shows one state at
// a time: 1 idle and hidden, OK the success animation, RATE the thanks for a rating, RESUME the
// wait while a painting resumes, FAILED the notice that a save went wrong. A notice pops up, holds
// (the success for kSavedHoldMs, the failure until tapped or for kFailedHoldMs; the clips of RATE
// and RESUME play once), fades and hides the piece again; "status_hidden" follows.
class StatusAnimation : public rt::Sprite {
public:
    static constexpr int IDLE = 1;
    static constexpr int RATE = 2;
    static constexpr int RESUME = 3;
    static constexpr int OK = 4;
    static constexpr int FAILED = 5;
    static constexpr std::int64_t kSavedHoldMs = 600;
    static constexpr std::int64_t kFailedHoldMs = 4000;
    static inline const QString HIDDEN = QStringLiteral("status_hidden");

    // The piece, made on first use; it lives as long as someone holds it (the controller keeps it
    // as a child).
    static std::shared_ptr<StatusAnimation> instance();

    // Shows state animation unless it is shown already, on top of everything on the stage.
    void showAnimation(int animation);
    // The success animation, naming the folder the picture went to.
    void showSaved(const QString& folder);
    // The failure notice, saying why.
    void showFailure(art::StatusArt::Failure why);
    void hideAnimation();
    // Keeps the piece's middle at centre of the stage, drawn at scale, whether it sits in the
    // controller or on top of the stage.
    void centre(rt::Point centre, double scale);
    // The state shown, -1 for none.
    int activeAnimation() const { return active_animation_; }

private:
    StatusAnimation();
    // The clip of a state, null for the idle state.
    std::shared_ptr<rt::Clip> face(int animation) const;
    void place();
    void fadeOut();

    static inline std::weak_ptr<StatusAnimation> instance_;

    int active_animation_ = -1;
    std::shared_ptr<rt::Clip> face_;
    QString folder_;
    art::StatusArt::Failure failure_ = art::StatusArt::Failure::FolderLocked;
    rt::ScheduledCall hold_;
    rt::Listener tap_;
    rt::Point centre_;
    double scale_ = 1;
    rt::Listener complete_;
};

} // namespace velmora::utils
