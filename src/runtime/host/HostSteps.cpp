/*
 * Turns the words of a script into input, clock movement and output on a headless stage.
 * installInto gives the runner a callback for each step word; the callback runs the matching
 * method, which answers bad arguments before it touches the host, and otherwise acts and reports
 * done or a failure with its message. The steps share one host, so each works on the state the
 * earlier ones left. Of them, wait, frames and waitFor move the virtual clock. Steps that name a
 * node look it up by path from the stage when they run, so no node is kept between steps.
 */
#include "runtime/host/HostSteps.h"

#include "runtime/display/Clip.h"
#include "runtime/display/NodePath.h"
#include "runtime/host/ScriptedFileChooser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>

namespace rt {

namespace {

// The index of a touch or mouse phase word: 0 down, 1 move, 2 up; -1 for anything else.
int phaseOf(const QString& word) {
    // The order matters: the position found here indexes the action arrays in touch and mouse,
    // which must list down, move and up in the same order.
    static const std::array<QString, 3> phases{QStringLiteral("down"), QStringLiteral("move"),
                                               QStringLiteral("up")};
    const auto found = std::find(phases.begin(), phases.end(), word);
    return found == phases.end() ? -1 : int(found - phases.begin());
}

bool hasArguments(const ScriptStep& step, qsizetype count) {
    return step.arguments.size() == count;
}

// What a node is, for a script to read; `bounds` is where it stands on the stage, in stage pixels,
// so that a script can aim a finger at it.
QJsonObject describe(const DisplayObject& node, const QString& path, const DisplayObject& stage) {
    // Null for a node that is not a Clip; its currentFrame is then written as JSON null, so the
    // key is present in every record.
    const auto* clip = dynamic_cast<const Clip*>(&node);
    const Rect bounds = node.getBounds(&stage);
    return QJsonObject{
        {QStringLiteral("path"), path},
        {QStringLiteral("x"), node.x()},
        {QStringLiteral("y"), node.y()},
        {QStringLiteral("width"), node.width()},
        {QStringLiteral("height"), node.height()},
        {QStringLiteral("scaleX"), node.scaleX()},
        {QStringLiteral("scaleY"), node.scaleY()},
        {QStringLiteral("alpha"), node.alpha()},
        {QStringLiteral("visible"), node.visible()},
        {QStringLiteral("currentFrame"), clip ? QJsonValue(clip->currentFrame()) : QJsonValue()},
        {QStringLiteral("bounds"), QJsonObject{{QStringLiteral("x"), bounds.x},
                                               {QStringLiteral("y"), bounds.y},
                                               {QStringLiteral("width"), bounds.width},
                                               {QStringLiteral("height"), bounds.height}}},
    };
}

} // namespace

// The callbacks hold a plain pointer to this object, so it must outlive the runner's last step. A
// new step needs a method and a row in the table; the usage text there should match the argument
// checks in the method.
void HostSteps::installInto(ScriptRunner& runner) {
    using Method = StepResult (HostSteps::*)(const ScriptStep&);
    struct Entry {
        const char* name;
        const char* usage;
        Method method;
    };
    static const std::array entries{
        Entry{"touch", "touch down|move|up ID X Y", &HostSteps::touch},
        Entry{"mouse", "mouse down|move|up X Y", &HostSteps::mouse},
        Entry{"wheel", "wheel X Y DELTA", &HostSteps::wheel},
        Entry{"key", "key NAME", &HostSteps::key},
        Entry{"type", "type TEXT", &HostSteps::type},
        Entry{"wait", "wait MS", &HostSteps::wait},
        Entry{"frames", "frames N", &HostSteps::frames},
        Entry{"tap", "tap NAME.PATH", &HostSteps::tap},
        Entry{"dump", "dump NAME.PATH", &HostSteps::dump},
        Entry{"shot", "shot FILE.png", &HostSteps::shot},
        Entry{"resize", "resize W H", &HostSteps::resize},
        Entry{"drag", "drag NAME.PATH DX DY", &HostSteps::drag},
        Entry{"pick", "pick FILE", &HostSteps::pick},
        Entry{"wait-for", "wait-for NAME.PATH SECONDS", &HostSteps::waitFor},
    };
    // Replaces the file chooser with the scripted one, so a choice comes from the pick step and
    // not from a dialog. pick calls a static function and therefore needs no particular chooser
    // instance.
    Provider<FileChooser>::install([] { return std::make_shared<ScriptedFileChooser>(); });
    for (const Entry& entry : entries)
        runner.registerStep(
            QString::fromLatin1(entry.name), QString::fromLatin1(entry.usage),
            [this, method = entry.method](const ScriptStep& step) { return (this->*method)(step); });
}

StepResult HostSteps::touch(const ScriptStep& step) {
    // The count is checked first, so arguments[0] is not read from an empty list; a wrong count
    // and an unknown word both end as -1 and are refused below.
    const int phase = hasArguments(step, 4) ? phaseOf(step.arguments[0]) : -1;
    const auto id = step.integer(1);
    const auto x = step.number(2), y = step.number(3);
    if (phase < 0 || !id || !x || !y)
        return StepResult::badArguments();
    const std::array actions{&HeadlessHost::touchDown, &HeadlessHost::touchMove, &HeadlessHost::touchUp};
    (host_.*actions[phase])(*id, {*x, *y});
    return StepResult::done();
}

StepResult HostSteps::mouse(const ScriptStep& step) {
    const int phase = hasArguments(step, 3) ? phaseOf(step.arguments[0]) : -1;
    const auto x = step.number(1), y = step.number(2);
    if (phase < 0 || !x || !y)
        return StepResult::badArguments();
    const std::array actions{&HeadlessHost::mouseDown, &HeadlessHost::mouseMove, &HeadlessHost::mouseUp};
    (host_.*actions[phase])({*x, *y});
    return StepResult::done();
}

StepResult HostSteps::wheel(const ScriptStep& step) {
    const auto x = step.number(0), y = step.number(1);
    const auto delta = step.integer(2);
    if (!hasArguments(step, 3) || !x || !y || !delta)
        return StepResult::badArguments();
    host_.wheel({*x, *y}, *delta);
    return StepResult::done();
}

StepResult HostSteps::key(const ScriptStep& step) {
    if (!hasArguments(step, 1))
        return StepResult::badArguments();
    const auto stroke = KeyTable::byName(step.arguments[0]);
    // A misspelt name fails here with a message, whereas type sends a character without a key name
    // anyway.
    if (!stroke)
        return StepResult::failed(QStringLiteral("unknown key '%1'").arg(step.arguments[0]));
    host_.key(*stroke);
    return StepResult::done();
}

StepResult HostSteps::type(const ScriptStep& step) {
    if (step.arguments.isEmpty())
        return StepResult::badArguments();
    // Words were split on spaces; typing puts single spaces back between them.
    const QString text = step.arguments.join(QLatin1Char(' '));
    for (const QChar ch : text) {
        // A character the table does not know is sent with key code 0 and its own character code,
        // so text fields can still receive it: an é missing from the table would go out as 0 and
        // 233.
        const KeyStroke stroke = KeyTable::byName(QString(ch)).value_or(KeyStroke{0, ch.unicode()});
        host_.key(stroke);
    }
    return StepResult::done();
}

StepResult HostSteps::wait(const ScriptStep& step) {
    const auto ms = step.integer(0);
    if (!hasArguments(step, 1) || !ms || *ms < 0)
        return StepResult::badArguments();
    // Answers that arrive through the event loop (file and network loads) land between frames, as
    // they do while the window runs.
    constexpr int kSliceMs = 16;
    // The last slice is cut to what is left, so the clock moves by exactly the time asked for: 40
    // ms runs as 16, 16 and 8. A wait of 0 skips the loop but still handles pending events once
    // below.
    for (int left = *ms; left > 0; left -= kSliceMs) {
        QCoreApplication::processEvents();
        host_.advance(std::min(left, kSliceMs));
    }
    // Delivers what became ready during the last slice, so the next step already sees it.
    QCoreApplication::processEvents();
    return StepResult::done();
}

StepResult HostSteps::frames(const ScriptStep& step) {
    const auto count = step.integer(0);
    if (!hasArguments(step, 1) || !count || *count < 0)
        return StepResult::badArguments();
    // Unlike wait, this step does not process Qt events between frames; a script waiting for a
    // load should use wait or wait-for.
    host_.frames(*count);
    return StepResult::done();
}

StepResult HostSteps::waitFor(const ScriptStep& step) {
    const auto seconds = step.number(1);
    if (!hasArguments(step, 2) || !seconds || *seconds <= 0)
        return StepResult::badArguments();
    constexpr int kSliceMs = 16;
    // The limit is measured in real time, because loads take real time, while the stage runs on
    // virtual time. Each pass sleeps at least about 1 ms but advances the stage by 16 ms, so
    // animations and timers can run well ahead of the real clock.
    QElapsedTimer clock;
    clock.start();
    // The path is looked up again on each pass, since the node may not exist yet or may be
    // replaced meanwhile. A node that already shows succeeds at once, without moving the clock.
    while (!shown(NodePath::find(host_.stage(), step.arguments[0]).get())) {
        if (clock.elapsed() > *seconds * 1000)
            return StepResult::failed(QStringLiteral("'%1' did not show").arg(step.arguments[0]));
        QThread::msleep(1);
        QCoreApplication::processEvents();
        host_.advance(kSliceMs);
    }
    return StepResult::done();
}

// Climbs from the node to the stage, and each one on the way, the stage included, must be visible.
// A null node, or one whose parents end before the stage, counts as not shown. Alpha, size and
// position play no part.
bool HostSteps::shown(const DisplayObject* node) const {
    for (; node; node = node->parent())
        if (!node->visible())
            return false;
        else if (node == &host_.stage())
            return true;
    return false;
}

// Gives tap and dump either the node or the failure to pass on. It insists on exactly one
// argument, so drag, which takes three, does its own lookup.
std::variant<DisplayObjectPtr, StepResult> HostSteps::nodeAt(const ScriptStep& step) {
    if (!hasArguments(step, 1))
        return StepResult::badArguments();
    if (auto node = NodePath::find(host_.stage(), step.arguments[0]))
        return node;
    return StepResult::failed(QStringLiteral("no node at '%1'").arg(step.arguments[0]));
}

// A finger (or the mouse) from the node's centre by (dx, dy) stage pixels, in four moves.
StepResult HostSteps::drag(const ScriptStep& step) {
    const auto dx = step.number(1), dy = step.number(2);
    if (!hasArguments(step, 3) || !dx || !dy)
        return StepResult::badArguments();
    const auto node = NodePath::find(host_.stage(), step.arguments[0]);
    if (!node)
        return StepResult::failed(QStringLiteral("no node at '%1'").arg(step.arguments[0]));
    const Rect bounds = node->getBounds(&host_.stage());
    const Point from{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    constexpr int kMoves = 4;
    // The same id as tap uses; the two cannot collide, because each step lifts the finger before
    // it returns.
    constexpr int kDragFinger = 1 << 20;
    // Steps are measured from the start, not from the previous move, so the last one lands on the
    // full distance: from x 120 with DX 80 the moves go to 140, 160, 180 and 200, and the release
    // is at 200.
    const auto at = [&](int i) { return Point{from.x + *dx * i / kMoves, from.y + *dy * i / kMoves}; };
    if (tapWithTouch_) {
        host_.touchDown(kDragFinger, from);
        for (int i = 1; i <= kMoves; ++i)
            host_.touchMove(kDragFinger, at(i));
        host_.touchUp(kDragFinger, at(kMoves));
    } else {
        host_.mouseDown(from);
        for (int i = 1; i <= kMoves; ++i)
            host_.mouseMove(at(i));
        host_.mouseUp(at(kMoves));
    }
    return StepResult::done();
}

StepResult HostSteps::pick(const ScriptStep& step) {
    if (!hasArguments(step, 1))
        return StepResult::badArguments();
    ScriptedFileChooser::pick(step.arguments[0]);
    return StepResult::done();
}

StepResult HostSteps::tap(const ScriptStep& step) {
    auto found = nodeAt(step);
    if (auto* failure = std::get_if<StepResult>(&found))
        return *failure;
    const Rect bounds = std::get<DisplayObjectPtr>(found)->getBounds(&host_.stage());
    // Without an area there is no point inside the node to press, so the step fails instead of
    // pressing somewhere beside it.
    if (bounds.isEmpty())
        return StepResult::failed(QStringLiteral("'%1' has no area to tap").arg(step.arguments[0]));
    // The press goes to a point on the stage, not to the node itself, so a node lying over this
    // centre can receive it instead.
    const Point centre{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    if (tapWithTouch_) {
        // An id no script is likely to hold down, so a tap never ends a scripted finger.
        constexpr int kTapFinger = 1 << 20;
        host_.touchDown(kTapFinger, centre);
        host_.touchUp(kTapFinger, centre);
    } else {
        host_.mouseDown(centre);
        host_.mouseUp(centre);
    }
    return StepResult::done();
}

StepResult HostSteps::dump(const ScriptStep& step) {
    auto found = nodeAt(step);
    if (auto* failure = std::get_if<StepResult>(&found))
        return *failure;
    const QJsonObject record = describe(*std::get<DisplayObjectPtr>(found), step.arguments[0], host_.stage());
    // One compact JSON object per line, flushed at once, so a program reading the output can take
    // each record as soon as its step is done.
    out_ << QJsonDocument(record).toJson(QJsonDocument::Compact) << '\n';
    out_.flush();
    return StepResult::done();
}

StepResult HostSteps::shot(const ScriptStep& step) {
    if (!hasArguments(step, 1))
        return StepResult::badArguments();
    // The format is fixed, so the file holds PNG data whatever its name ends in.
    if (!host_.render().save(step.arguments[0], "PNG"))
        return StepResult::failed(QStringLiteral("cannot write '%1'").arg(step.arguments[0]));
    return StepResult::done();
}

StepResult HostSteps::resize(const ScriptStep& step) {
    const auto width = step.integer(0), height = step.integer(1);
    // Zero and negative sizes are refused here, before the stage could raise "resize" for them.
    if (!hasArguments(step, 2) || !width || !height || *width <= 0 || *height <= 0)
        return StepResult::badArguments();
    host_.resize(*width, *height);
    return StepResult::done();
}

} // namespace rt
