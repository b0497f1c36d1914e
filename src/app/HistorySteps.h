#pragma once

#include "runtime/host/ScriptRunner.h"

namespace velmora {

class Velmora;

// The script steps of the application, beside the host's own:
//   undo    redo    progress VALUE (seek the history, 0 to 1)    canvas FILE.png (the painting)
//   history FILE.txt (the filed strokes, one line each in time order, then the position and the end)
// They act on the running controller (Velmora::instance), so they work once the workspace is built.
class HistorySteps {
public:
    // Registers the steps above in runner (replacing steps of the same names).
    static void installInto(rt::ScriptRunner& runner);

private:
    static rt::StepResult undo(const rt::ScriptStep& step);
    static rt::StepResult redo(const rt::ScriptStep& step);
    static rt::StepResult progress(const rt::ScriptStep& step);
    static rt::StepResult canvas(const rt::ScriptStep& step);
    static rt::StepResult history(const rt::ScriptStep& step);
};

} // namespace velmora
