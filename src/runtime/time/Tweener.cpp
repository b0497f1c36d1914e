/*
 * Holds the waiting and running tweens in one list, moved by a single frame hook that is
 * registered when a tween is queued and dropped when a step leaves the list empty. addTween()
 * takes properties from overlapping older tweens before queueing the new one, and step() updates
 * each tween from the clock's time. Callbacks may start or end tweens in the middle of a step, so
 * a tween is first flagged as removed and then erased from the list.
 */
#include "runtime/time/Tweener.h"

#include "runtime/time/Clock.h"
#include "runtime/time/FrameLoop.h"

#include <algorithm>
#include <vector>

namespace rt {

namespace {

struct Channel {
    QString name;
    double from = 0;
    double to = 0;
};

} // namespace

struct RunningTween {
    std::weak_ptr<PropertyTarget> target;
    std::vector<Channel> channels;
    double startMs = 0;
    double endMs = 0;
    QEasingCurve curve;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    bool started = false;
    bool removed = false;

    bool belongsTo(const PropertyTarget* object) const {
        auto locked = target.lock();
        return locked && locked.get() == object;
    }
    // Both comparisons are strict, so spans that only touch do not overlap: 0 to 500 and 500 to
    // 900 leave each other alone.
    bool overlaps(const RunningTween& other) const { return other.endMs > startMs && other.startMs < endMs; }
};

namespace {

using RunningPtr = std::shared_ptr<RunningTween>;

struct State {
    std::vector<RunningPtr> tweens;
    FrameHook hook;
};

State& state() {
    static State s;
    return s;
}

RunningPtr makeRunning(std::weak_ptr<PropertyTarget> target, Tween&& tween) {
    auto running = std::make_shared<RunningTween>();
    running->target = std::move(target);
    for (auto& property : tween.properties)
        running->channels.push_back({std::move(property.name), 0, property.to});
    // At clock time 1000, a delay of 0.5 and a time of 2 give a span from 1500 to 3500. Negative
    // values count as 0.
    running->startMs = static_cast<double>(Clock::now()) + std::max(tween.delay, 0.0) * 1000;
    running->endMs = running->startMs + std::max(tween.time, 0.0) * 1000;
    running->curve = QEasingCurve(tween.easing);
    running->onUpdate = std::move(tween.onUpdate);
    running->onComplete = std::move(tween.onComplete);
    return running;
}

// Works by single properties: an older tween of x and y that meets a newer one of x goes on with y
// alone. It only flags emptied tweens, as it is walking the list; the caller erases them.
void takeOver(const PropertyTarget* object, const RunningTween& newer) {
    for (const auto& older : state().tweens) {
        if (older->removed || !older->belongsTo(object) || !newer.overlaps(*older))
            continue;
        std::erase_if(older->channels, [&](const Channel& channel) {
            return std::any_of(newer.channels.begin(), newer.channels.end(),
                               [&](const Channel& mine) { return mine.name == channel.name; });
        });
        if (older->channels.empty())
            older->removed = true;
    }
}

// Runs at the first step past the delay, so a chained tween begins from the value the earlier one
// left.
void readStartValues(RunningTween& running, const PropertyTarget& target) {
    std::erase_if(running.channels, [&](Channel& channel) {
        const auto value = target.numericProperty(channel.name);
        channel.from = value.value_or(0);
        return !value;
    });
    running.started = true;
}

void update(RunningTween& running, double nowMs) {
    const auto target = running.target.lock();
    if (!target) {
        running.removed = true;
        return;
    }
    if (nowMs < running.startMs)
        return;
    if (!running.started)
        readStartValues(running, *target);
    // Testing the end first also keeps a tween with time 0 away from the division below, where its
    // span would be zero. Before the end, a channel from 10 to 30 at an eased value of 0.25 is set
    // to 15.
    const bool over = nowMs >= running.endMs;
    const double eased =
        over ? 1
             : running.curve.valueForProgress((nowMs - running.startMs) / (running.endMs - running.startMs));
    for (const auto& channel : running.channels)
        target->setNumericProperty(channel.name,
                                   over ? channel.to : channel.from + (channel.to - channel.from) * eased);
    if (running.onUpdate)
        running.onUpdate();
    // onUpdate may have ended the tween, and then onComplete must not run. The flag is set before
    // onComplete, so a new tween started there passes over this one.
    if (over && !running.removed) {
        running.removed = true;
        if (running.onComplete)
            running.onComplete();
    }
}

void dropRemoved() {
    std::erase_if(state().tweens, [](const RunningPtr& r) { return r->removed; });
}

// A misspelt property would otherwise animate nothing without a word.
void checkProperties([[maybe_unused]] const PropertyTarget& target, [[maybe_unused]] const Tween& tween) {
#ifndef QT_NO_DEBUG
    for (const auto& property : tween.properties)
        if (!target.numericProperty(property.name))
            qFatal("Tweener::addTween: the target has no numeric property \"%s\"", qPrintable(property.name));
#endif
}

} // namespace

TweenToken Tweener::addTween(std::weak_ptr<PropertyTarget> target, Tween tween) {
    const auto object = target.lock();
    if (!object)
        return {};
    checkProperties(*object, tween);
    const bool immediate = tween.time <= 0 && tween.delay <= 0;
    auto running = makeRunning(std::move(target), std::move(tween));
    // Must come before the new tween joins the list, or it could match itself and lose its own
    // properties.
    takeOver(object.get(), *running);
    dropRemoved();
    // Passing endMs as the time makes the one update() call set the targets and run both
    // callbacks. The tween never joins the list.
    if (immediate) {
        update(*running, running->endMs);
        return {};
    }
    TweenToken token(running);
    state().tweens.push_back(std::move(running));
    if (!state().hook.active())
        state().hook = FrameLoop::add(FramePhase::Tweens, [] { step(); });
    return token;
}

void Tweener::cancel(RunningTween& running) {
    // The caller's shared pointer keeps running valid while dropRemoved() releases the list's
    // reference.
    running.removed = true;
    dropRemoved();
}

bool Tweener::isRunning(const RunningTween& running) {
    return !running.removed;
}

void Tweener::removeTweens(const PropertyTarget* target) {
    for (const auto& running : state().tweens)
        if (running->belongsTo(target))
            running->removed = true;
    dropRemoved();
}

bool Tweener::isTweening(const PropertyTarget* target) {
    return std::any_of(state().tweens.begin(), state().tweens.end(),
                       [&](const RunningPtr& r) { return !r->removed && r->belongsTo(target); });
}

void Tweener::removeAllTweens() {
    // A step in progress walks its own copy of the list, where only the flag can stop the
    // remaining tweens.
    for (const auto& running : state().tweens)
        running->removed = true;
    state().tweens.clear();
    state().hook.reset();
}

void Tweener::step() {
    const double now = static_cast<double>(Clock::now());
    // A copy, since callbacks can add or erase tweens. One added during this pass gets its first
    // update in a later step.
    const std::vector<RunningPtr> tweens = state().tweens;
    for (const auto& running : tweens)
        if (!running->removed)
            update(*running, now);
    dropRemoved();
    // The hook has no wanted callback, so wantsFrames() stays true while it is registered;
    // dropping it lets a host rest.
    if (state().tweens.empty())
        state().hook.reset();
}

} // namespace rt
