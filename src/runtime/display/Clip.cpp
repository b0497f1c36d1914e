/*
 * Moves a clip through its frames, driven by the frame loop's hook or by a goto. Both ways meet in
 * enter, which first swaps the children through show and then runs the scripts of the frame
 * reached. A script may itself move the clip, so enter can nest; moves_ lets the outer script run
 * notice this and give up.
 */
#include "runtime/display/Clip.h"

#include "runtime/time/FrameLoop.h"

#include <algorithm>
#include <utility>

namespace rt {

std::shared_ptr<Clip> Clip::create() {
    return std::shared_ptr<Clip>(new Clip());
}

// The hook lives in the clip, so the captured pointer never outlives it.
// Only a playing clip with frames to move through has work for the frames.
Clip::Clip()
    : stepHook_(FrameLoop::add(
          FramePhase::Clips, [this] { step(); }, [this] { return playing_ && totalFrames() >= 2; })) {}

int Clip::addFrame(std::vector<DisplayObjectPtr> nodes, QString label) {
    frames_.push_back(Frame{std::move(nodes), std::move(label), {}});
    // The first frame goes through show, not enter, so no scripts run for it. The recorded count
    // makes step wait until one more frame has completed.
    if (current_ == 0) {
        shownAfterFrame_ = FrameLoop::framesCompleted();
        show(1);
    }
    return totalFrames();
}

void Clip::addFrameScript(int frame, FrameScript script) {
    if (frame >= 1 && frame <= totalFrames())
        frames_[frame - 1].scripts.push_back(std::move(script));
}

QString Clip::currentLabel() const {
    for (int f = current_; f >= 1; --f)
        if (!frames_[f - 1].label.isEmpty())
            return frames_[f - 1].label;
    return {};
}

std::vector<Clip::FrameLabel> Clip::currentLabels() const {
    std::vector<FrameLabel> out;
    for (int f = 1; f <= totalFrames(); ++f)
        if (!frames_[f - 1].label.isEmpty())
            out.push_back({frames_[f - 1].label, f});
    return out;
}

std::optional<int> Clip::frameOfLabel(const QString& label) const {
    auto it = std::find_if(frames_.begin(), frames_.end(), [&](const Frame& f) { return f.label == label; });
    // Unlabelled frames hold an empty label, so an empty search would match one of them. When
    // labels repeat, the lowest frame wins.
    if (label.isEmpty() || it == frames_.end())
        return std::nullopt;
    return static_cast<int>(it - frames_.begin()) + 1;
}

void Clip::play() {
    // Only a real change counts as a move: a script calling play on a playing clip does not cut
    // off the scripts after it.
    if (!std::exchange(playing_, true))
        ++moves_;
}

void Clip::stop() {
    if (std::exchange(playing_, false))
        ++moves_;
}

bool Clip::gotoAndStop(int frame) {
    return go(frame, false);
}
bool Clip::gotoAndStop(const QString& label) {
    return go(label, false);
}
bool Clip::gotoAndPlay(int frame) {
    return go(frame, true);
}
bool Clip::gotoAndPlay(const QString& label) {
    return go(label, true);
}
void Clip::nextFrame() {
    // On the last frame the clamp in go keeps the clip there, but it still stops.
    go(current_ + 1, false);
}
void Clip::prevFrame() {
    go(current_ - 1, false);
}

bool Clip::go(const QString& label, bool playing) {
    std::optional<int> frame = frameOfLabel(label);
    return frame && go(*frame, playing);
}

bool Clip::go(int frame, bool playing) {
    if (frames_.empty())
        return false;
    playing_ = playing;
    ++moves_;
    frame = std::clamp(frame, 1, totalFrames());
    // A goto to the frame already shown changes the playing state only: children stay and scripts
    // are not run again.
    if (frame != current_)
        enter(frame);
    return true;
}

void Clip::step() {
    if (!playing_ || totalFrames() < 2 || FrameLoop::framesCompleted() == shownAfterFrame_)
        return;
    // Frames are 1-based, so with 3 frames, 1 leads to 2 and 3 wraps to 1.
    enter(current_ % totalFrames() + 1);
}

void Clip::enter(int frame) {
    // A frame script or a child's listener may drop the last reference to this clip; a clip being
    // constructed or destroyed has none to drop.
    const auto self = weak_from_this().lock();
    show(frame);
    runScripts(frame);
}

void Clip::show(int frame) {
    int previous = std::exchange(current_, frame);
    // Copied, like the old frame's nodes below, so that a listener adding frames cannot invalidate
    // the list being walked.
    const std::vector<DisplayObjectPtr> next = frames_[frame - 1].nodes;
    if (previous > 0)
        for (const auto& node : std::vector<DisplayObjectPtr>(frames_[previous - 1].nodes))
            if (node->parent() == this && std::find(next.begin(), next.end(), node) == next.end())
                removeChild(node.get());
    // Frame nodes take the lowest indices, which keeps children added by code above them. The min
    // keeps the index valid if a listener removed children meanwhile.
    for (int i = 0; i < static_cast<int>(next.size()); ++i)
        addChildAt(next[i], std::min(i, numChildren()));
}

void Clip::runScripts(int frame) {
    const std::vector<FrameScript> scripts = frames_[frame - 1].scripts;
    const std::uint64_t mark = moves_;
    for (const auto& script : scripts) {
        script(*this);
        // A nested goto has already run the scripts of its own frame, so the rest of this list
        // belongs to a frame that was left.
        if (moves_ != mark)
            return;
    }
}

} // namespace rt
