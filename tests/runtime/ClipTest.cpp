/*
 * Checks how a Clip moves through its frames, by playing and by goto calls, which children each
 * frame shows and when frame scripts run. Time moves only through FrameLoop::runFrame, one frame a
 * call, and a new clip spends its first call on painting frame 1. FourFrames gives several tests
 * the same clip with that call already made. The later tests cover lifetimes: clips released by
 * their own script, used in constructors and destructors, or created while a frame is running.
 */
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/time/FrameLoop.h"

#include "runtime/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

DisplayObjectPtr piece(const QString& name) {
    auto s = Shape::create();
    s->setName(name);
    return s;
}

QString childNames(const Clip& clip) {
    QStringList names;
    for (const auto& c : clip.children())
        names << c->name();
    return names.join(",");
}

// Frames: 1 [a] "one", 2 [a, b], 3 [c] "three", 4 [c] "four".
struct FourFrames {
    ClipPtr clip = Clip::create();
    // Pieces are shared between frames: a stands in frames 1 and 2, c in 3 and 4, so moving
    // between those need not take them off.
    DisplayObjectPtr a = piece("a"), b = piece("b"), c = piece("c");
    int addedToA = 0;
    // Counts how often a is put into the clip, which tells a piece that was kept from one removed
    // and added again.
    Listener watchA = a->listen(Event::ADDED, [this](Event&) { ++addedToA; });
    FourFrames() {
        clip->addFrame({a}, "one");
        clip->addFrame({a, b});
        clip->addFrame({c}, "three");
        clip->addFrame({c}, "four");
        FrameLoop::runFrame(); // frame 1 is painted once; the clip moves from the next frame on
    }
};

// A clip subclass that moves and dispatches from its constructor and its destructor.
class Door : public Clip {
public:
    static std::shared_ptr<Door> create(QStringList& log) { return std::shared_ptr<Door>(new Door(log)); }
    // By now the last shared_ptr has gone, so moving and dispatching here must work without one.
    ~Door() override {
        gotoAndStop(1);
        dispatchEvent(Event("closed"));
    }

private:
    // No shared_ptr owns the door yet while this runs. The script of frame 1 is added while the
    // clip already stands there, so "shut" is not logged until the destructor goes back to that
    // frame.
    explicit Door(QStringList& log) : log_(log) {
        addFrame({piece("shut")});
        addFrame({piece("open")});
        addFrameScript(1, [this](Clip&) { log_ << "shut"; });
        addFrameScript(2, [this](Clip&) { log_ << "opened"; });
        for (const char* type : {"ready", "closed"})
            addEventListener(type, [this](Event& e) { log_ << e.type(); });
        dispatchEvent(Event("ready"));
        gotoAndStop(2);
    }
    // The destructor still writes here, so the log must outlive the door.
    QStringList& log_;
};

} // namespace

TEST(Clip, PlayingClipStepsThroughItsFramesAndLoops) {
    FourFrames f;
    // The last entry is the loop from frame 4 back to 1. Each state is checked before the next
    // frame runs.
    const std::pair<int, const char*> expected[] = {{1, "a"}, {2, "a,b"}, {3, "c"}, {4, "c"}, {1, "a"}};
    EXPECT_TRUE(f.clip->isPlaying());
    for (const auto& [frame, children] : expected) {
        EXPECT_EQ(f.clip->currentFrame(), frame);
        EXPECT_EQ(childNames(*f.clip), children) << frame;
        FrameLoop::runFrame();
    }
    EXPECT_EQ(f.addedToA, 2); // kept from frame 1 to 2, added again after the loop
}

TEST(Clip, GotoByNumberAndLabel) {
    FourFrames f;
    struct Case {
        std::function<bool()> go;
        bool accepted;
        int frame;
        const char* label;
        bool playing;
    };
    // The cases share one clip, so each starts where the one before left it. Frame 2 has no label
    // and reports "one" from frame 1; 99 is cut to the last frame, 4; an unknown label is refused
    // and changes nothing.
    const Case cases[] = {
        {[&] { return f.clip->gotoAndStop("three"); }, true, 3, "three", false},
        {[&] { return f.clip->gotoAndStop("missing"); }, false, 3, "three", false},
        {[&] { return f.clip->gotoAndPlay(2); }, true, 2, "one", true},
        {[&] { return f.clip->gotoAndStop(99); }, true, 4, "four", false},
        {[&] {
             f.clip->prevFrame();
             return true;
         },
         true, 3, "three", false},
        {[&] {
             // The first call goes from 3 to 4, the second finds no further frame and stays.
             f.clip->nextFrame();
             f.clip->nextFrame();
             return true;
         },
         true, 4, "four", false},
        {[&] { return f.clip->gotoAndPlay("one"); }, true, 1, "one", true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].go(), cases[i].accepted) << i;
        EXPECT_EQ(f.clip->currentFrame(), cases[i].frame) << i;
        EXPECT_EQ(f.clip->currentLabel(), cases[i].label) << i;
        EXPECT_EQ(f.clip->isPlaying(), cases[i].playing) << i;
    }
    EXPECT_EQ(f.clip->currentLabels(),
              (std::vector<Clip::FrameLabel>{{"one", 1}, {"three", 3}, {"four", 4}}));
}

TEST(Clip, FrameScriptsRunOnArrivalAndStopOnceOneMovesTheClip) {
    FourFrames f;
    QString trace;
    f.clip->addFrameScript(2, [&](Clip&) { trace += "2a "; });
    f.clip->addFrameScript(2, [&](Clip& c) {
        trace += "2b ";
        // This moves the clip on at once, so "2c", still waiting on frame 2, never reaches the
        // trace.
        c.gotoAndPlay("four");
    });
    f.clip->addFrameScript(2, [&](Clip&) { trace += "2c "; });
    f.clip->addFrameScript(4, [&](Clip& c) {
        trace += "4a ";
        c.stop();
    });
    f.clip->addFrameScript(4, [&](Clip&) { trace += "4b "; });
    // The clip already stands on frame 1, so this waits for the next arrival there, the
    // gotoAndPlay(1) below.
    f.clip->addFrameScript(1, [&](Clip&) { trace += "1 "; });

    FrameLoop::runFrame();
    EXPECT_EQ(trace, "2a 2b 4a ");
    EXPECT_EQ(f.clip->currentFrame(), 4);
    FrameLoop::runFrame(); // stopped
    EXPECT_EQ(f.clip->currentFrame(), 4);
    f.clip->gotoAndStop(4); // already there: no script
    f.clip->gotoAndPlay(1);
    EXPECT_EQ(trace, "2a 2b 4a 1 ");
}

TEST(Clip, ScriptDroppingTheLastReferenceIsSafe) {
    ClipPtr holder = Clip::create();
    std::weak_ptr<Clip> weak = holder;
    holder->addFrame({piece("a")});
    holder->addFrame({piece("b")});
    // holder is the only strong reference, so the clip loses its last owner while its own script
    // is running.
    holder->addFrameScript(2, [&](Clip&) { holder.reset(); });
    FrameLoop::runFrame();
    // The first call painted frame 1; this one moves to frame 2 and runs the script.
    FrameLoop::runFrame();
    EXPECT_TRUE(weak.expired());
    // One more frame, to show that the loop carries on without the clip.
    FrameLoop::runFrame();
}

TEST(Clip, SingleFrameAndEmptyClipsStayPut) {
    auto empty = Clip::create();
    // Without frames there is nothing to cut the number to, so the call is refused and the current
    // frame stays 0.
    EXPECT_FALSE(empty->gotoAndStop(1));
    EXPECT_EQ(empty->currentFrame(), 0);
    auto single = Clip::create();
    int runs = 0;
    single->addFrame({piece("only")});
    single->addFrameScript(1, [&](Clip&) { ++runs; });
    FrameLoop::runFrame();
    EXPECT_EQ(single->currentFrame(), 1);
    // A single frame is never left, so it is never arrived at and its script does not run.
    EXPECT_EQ(runs, 0);
}

TEST(Clip, ConstructorsAndDestructorsMayDispatchAndGoToAFrame) {
    QStringList log;
    auto door = Door::create(log);
    EXPECT_EQ(door->currentFrame(), 2);
    EXPECT_EQ(childNames(*door), "open");
    door.reset();
    EXPECT_EQ(log, (QStringList{"ready", "opened", "shut", "closed"}));
}

TEST(Clip, APlayingClipMadeBetweenOrDuringFramesPaintsItsFirstFrame) {
    std::vector<ClipPtr> clips;
    auto make = [&] {
        auto clip = clips.emplace_back(Clip::create());
        clip->addFrame({piece("a")});
        clip->addFrame({piece("b")});
    };
    QStringList painted;
    // Notes the frame of every clip at paint time, one digit each: "11" means that both show frame
    // 1.
    auto paint = FrameLoop::add(FramePhase::Paint, [&] {
        QString frames;
        for (const auto& clip : clips)
            frames += QString::number(clip->currentFrame());
        painted << frames;
    });
    make(); // between frames
    EventDispatcher ticker;
    auto duringFrame = ticker.listen(Event::ENTER_FRAME, [&](Event&) {
        // The size check makes this happen only once, in the first frame run below.
        if (clips.size() == 1)
            make(); // inside the next frame, before the clips move
    });
    for (int i = 0; i < 3; ++i)
        FrameLoop::runFrame();
    // Both clips paint frame 1 first, although the second was made inside that very frame; then
    // they step and loop together.
    EXPECT_EQ(painted, (QStringList{"11", "22", "11"}));
}
