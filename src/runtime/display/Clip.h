#pragma once

#include "runtime/display/Sprite.h"
#include "runtime/time/FrameHook.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace rt {

// Frame-by-frame artwork: frames 1..totalFrames, each a list of child nodes shown while the frame
// is current (nodes in both the old and the new frame stay, without events; children added by code
// stay on top). A new clip plays; a clip with one frame stays on it.
//
// A clip shows its first frame for at least one painted frame: made between frames, it starts moving
// one frame later. Once per frame (the frame loop's clip phase), a playing clip:
//   1. moves to the next frame, after the last one back to the first;
//   2. swaps the old frame's children for the new frame's;
//   3. runs the new frame's scripts in the order added, until one of them moves, stops or
//      starts the clip: the rest of that frame's scripts are then skipped.
// A goto that lands on another frame does steps 2 and 3 for that frame at once.
class Clip : public Sprite {
public:
    using FrameScript = std::function<void(Clip&)>;
    struct FrameLabel {
        QString name;
        int frame;
        bool operator==(const FrameLabel&) const = default;
    };

    static std::shared_ptr<Clip> create();

    // Appends a frame holding nodes (bottom first), optionally labelled; returns its number.
    // The first frame added is shown at once.
    int addFrame(std::vector<DisplayObjectPtr> nodes, QString label = {});
    // Adds a script run whenever the clip lands on frame; it is not run for the frame shown now.
    void addFrameScript(int frame, FrameScript script);

    int totalFrames() const { return static_cast<int>(frames_.size()); }
    // 1-based; 0 while the clip has no frames.
    int currentFrame() const { return current_; }
    // The label of the current frame or, failing that, of the nearest labelled frame before it.
    QString currentLabel() const;
    // Every label with its frame, in frame order.
    std::vector<FrameLabel> currentLabels() const;
    // The frame of a label, or nothing.
    std::optional<int> frameOfLabel(const QString& label) const;
    bool isPlaying() const { return playing_; }

    // Lets the clip advance one frame per frame of the loop, from the frame it is on.
    void play();
    // Holds the clip on its current frame.
    void stop();
    // Frame numbers are clamped to 1..totalFrames; an unknown label does nothing and returns false.
    bool gotoAndStop(int frame);
    bool gotoAndStop(const QString& label);
    bool gotoAndPlay(int frame);
    bool gotoAndPlay(const QString& label);
    // One frame forward or back (no wrap-around), then stopped.
    void nextFrame();
    void prevFrame();

    // Advances a playing clip by one frame; the frame loop calls it.
    void step();

protected:
    Clip();

private:
    struct Frame {
        std::vector<DisplayObjectPtr> nodes;
        QString label;
        std::vector<FrameScript> scripts;
    };

    bool go(int frame, bool playing);
    bool go(const QString& label, bool playing);
    void enter(int frame);
    void show(int frame);
    void runScripts(int frame);

    std::vector<Frame> frames_;
    int current_ = 0;
    bool playing_ = true;
    // Bumped by every goto and by play and stop when they change the state, so that a frame
    // script's effect on the clip can be noticed.
    std::uint64_t moves_ = 0;
    // Frames completed when the first frame was shown: until one more completes, it is not painted.
    std::uint64_t shownAfterFrame_ = 0;
    FrameHook stepHook_;
};

using ClipPtr = std::shared_ptr<Clip>;

} // namespace rt
