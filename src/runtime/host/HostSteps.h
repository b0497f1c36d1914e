#pragma once

#include "runtime/host/HeadlessHost.h"
#include "runtime/host/ScriptRunner.h"

#include <QTextStream>

namespace rt {

// The script steps every host understands, acting on a headless host:
//   touch down|move|up ID X Y    mouse down|move|up X Y    wheel X Y DELTA    key NAME    type TEXT
//   wait MS    frames N    tap NAME.PATH    dump NAME.PATH    shot FILE.png    resize W H
//   drag NAME.PATH DX DY    pick FILE    wait-for NAME.PATH SECONDS
// Positions are in screen pixels. `tap` presses and releases at the centre of the node a NodePath
// finds from the stage, with a finger (or the mouse when touch is off); `dump` writes one JSON line
// (the node's own place and size, and its `bounds` on the stage in stage pixels);
// `wait` lets the event loop deliver pending answers between its frames; `resize` changes the
// screen as a window resize or a turned phone does; `drag` moves a finger (or the mouse) from the
// node's centre by (DX, DY) in four moves; `pick` answers the file chooser that is open, or the
// next one to open, with FILE (the scripted mode's chooser, ScriptedFileChooser); `wait-for` runs
// frames until the node is on the stage with every node up to it visible, waiting in real time
// between them for work off the loop (a worker thread), and fails after SECONDS of real time.
class HostSteps {
public:
    // Steps act on host and write to out; both must outlive the runner the steps are installed in.
    HostSteps(HeadlessHost& host, QTextStream& out) : host_(host), out_(out) {}

    // Registers every step above in runner (replacing steps of the same names).
    void installInto(ScriptRunner& runner);
    // Whether tap uses a finger (the default) or the mouse.
    void setTapWithTouch(bool touch) { tapWithTouch_ = touch; }

private:
    StepResult touch(const ScriptStep& step);
    StepResult mouse(const ScriptStep& step);
    StepResult wheel(const ScriptStep& step);
    StepResult key(const ScriptStep& step);
    StepResult type(const ScriptStep& step);
    StepResult wait(const ScriptStep& step);
    StepResult frames(const ScriptStep& step);
    StepResult tap(const ScriptStep& step);
    StepResult dump(const ScriptStep& step);
    StepResult shot(const ScriptStep& step);
    StepResult resize(const ScriptStep& step);
    StepResult drag(const ScriptStep& step);
    StepResult pick(const ScriptStep& step);
    StepResult waitFor(const ScriptStep& step);
    // Whether node is on the stage with itself and every node up to it visible.
    bool shown(const DisplayObject* node) const;
    // The node at the step's only argument, or a failure naming the path.
    std::variant<DisplayObjectPtr, StepResult> nodeAt(const ScriptStep& step);

    HeadlessHost& host_;
    QTextStream& out_;
    bool tapWithTouch_ = true;
};

} // namespace rt
