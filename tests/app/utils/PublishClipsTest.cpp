/*
 * Steps timeline clips on a headless stage and checks the frames they reach: notices that announce
 * their end, an invite clip that loops or replays by a random draw, and captions bound to language
 * keys. Frames advance when a test calls host.frames(), so a count of calls gives an exact
 * position. The clock and the translator are shared by the process, so the fixture resets both
 * before and after each test.
 */
#include "app/utils/NoticeClip.h"
#include "app/utils/Translator.h"
#include "app/utils/connect_caption_52.h"
#include "app/utils/invite_btn_cl_81.h"
#include "app/utils/login_btn_content_54.h"
#include "app/utils/ok_animation_134.h"
#include "app/utils/rate_animation_132.h"
#include "app/utils/resume_animation_136.h"
#include "app/utils/share_now_transparent_btn_169.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/time/Clock.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace velmora::utils {
namespace {

struct PublishClips : ::testing::Test {
    PublishClips() {
        rt::Clock::reset();
        Translator::resetInstance();
    }
    ~PublishClips() override {
        Translator::resetInstance();
        rt::Clock::reset();
    }
    rt::HeadlessHost host;
};

TEST_F(PublishClips, EachNoticeRaisesAnimationCompleteOnceOnItsClosingFrame) {
    struct Case {
        const char* name;
        std::function<rt::ClipPtr()> make;
        int frame;
    };
    const Case cases[] = {
        {"ok_animation_134", [] { return ok_animation_134::create(); }, 33},
        {"rate_animation_132", [] { return rate_animation_132::create(); }, 31},
        {"resume_animation_136", [] { return resume_animation_136::create(); }, 57},
    };
    for (const Case& c : cases) {
        const auto holder = host.stage().addChild(rt::Sprite::create());
        const auto clip = holder->addChild(c.make());
        std::vector<int> heardOn;
        // The listener sits on the parent of the clip, so it hears the event only if that bubbles.
        const auto listener = holder->listen(NoticeClip::ANIMATION_COMPLETE,
                                             [&](rt::Event&) { heardOn.push_back(clip->currentFrame()); });
        // The 30 frames beyond the closing one would show a second event if the clip looped or
        // raised it again.
        host.frames(c.frame + 30);
        EXPECT_EQ(heardOn, std::vector<int>{c.frame}) << c.name << ": bubbling, once, on its frame";
        EXPECT_EQ(clip->totalFrames(), c.frame) << c.name;
        host.stage().removeChild(holder);
    }
}

// Frames seen after each of the first steps from frame 1, with a fixed draw.
std::vector<int> inviteFrames(rt::HeadlessHost& host, double draw, int steps) {
    const auto clip = invite_btn_cl_81::create();
    // A fixed draw replaces chance, so the branch taken on frame 18 is known beforehand.
    clip->setRandom([draw] { return draw; });
    host.stage().addChild(clip);
    std::vector<int> seen;
    // This frame is not recorded and leaves the clip on frame 1, so the first recorded entry is
    // frame 2.
    host.frames(1);
    for (int i = 0; i < steps; ++i) {
        host.frames(1);
        seen.push_back(clip->currentFrame());
    }
    host.stage().removeChild(clip);
    return seen;
}

TEST_F(PublishClips, TheInviteClipLoopsFrames15To18AndNowAndThenReplaysFromFrame2) {
    // Steps 1 to 16 reach frames 2 to 17; the 17th lands on 18, whose script moves on at once.
    const std::vector<int> looping = inviteFrames(host, 0.5, 23);
    // Entry 15 belongs to step 16, which shows frame 17. Frame 18 never appears in the list,
    // because its script has already jumped to 15 when the frame is read.
    const std::vector<int> tail(looping.begin() + 15, looping.end());
    EXPECT_EQ(tail, (std::vector<int>{17, 15, 16, 17, 15, 16, 17, 15}));
    const std::vector<int> replaying = inviteFrames(host, 0.1, 19);
    EXPECT_EQ(replaying[16], 2) << "below 0.105 the whole animation plays again";
    EXPECT_EQ(replaying[17], 3);
    EXPECT_EQ(inviteFrames(host, 0.105, 17)[16], 15) << "0.105 itself keeps the loop";
}

TEST_F(PublishClips, CaptionClipsFollowTheLanguageFilesAndLetPressesThrough) {
    const auto connect = connect_caption_52::create();
    const auto login = login_btn_content_54::create();
    // Each clip subscribes to its own key once on creation, and the local pointers keep both clips
    // alive while the counts are read.
    EXPECT_EQ(Translator::instance().subscriberCount(QStringLiteral("publish.connecttofb")), 1u);
    EXPECT_EQ(Translator::instance().subscriberCount(QStringLiteral("publish.connectbtn")), 1u);
    for (const rt::ClipPtr& clip : {rt::ClipPtr(connect), rt::ClipPtr(login)}) {
        EXPECT_FALSE(clip->mouseEnabled());
        EXPECT_FALSE(clip->mouseChildren());
    }
    EXPECT_TRUE(share_now_transparent_btn_169::create()->buttonMode());
}

} // namespace
} // namespace velmora::utils
