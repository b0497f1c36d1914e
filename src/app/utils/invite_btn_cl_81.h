#pragma once

#include "runtime/display/Clip.h"

#include <functional>
#include <memory>

namespace velmora::utils {

// The invite button's clip: on reaching frame 18 it plays on from frame 2 with probability 0.105
// and from frame 15 otherwise, so that frames 15 to 18 loop and the whole animation replays now
// and then. Its label "c" shows shareapplication.invite.
class invite_btn_cl_81 : public rt::Clip {
public:
    static constexpr int kLoopEnd = 18;
    static constexpr int kReplayFrom = 2;
    static constexpr int kLoopFrom = 15;
    static constexpr double kReplayChance = 0.105;

    // A uniform draw from [0, 1).
    using Random = std::function<double()>;

    static std::shared_ptr<invite_btn_cl_81> create();

    // Replaces the draw deciding between a replay and the loop; tests make it fixed.
    void setRandom(Random random) { random_ = std::move(random); }

protected:
    invite_btn_cl_81();

private:
    void onLoopEnd();

    Random random_;
};

} // namespace velmora::utils
