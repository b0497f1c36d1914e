#pragma once

#include "runtime/host/ScriptRunner.h"

namespace velmora {

// The script steps that choose tools, as the toolbar and the brush picker do:
//   tool ID    (select the tool of that id, as its toolbar button does)
//   brush N    (choose brush N, from 1, as a tap in the brush picker does: it becomes the active
//               brush, the eraser stays if it was active, otherwise the brush is selected, and
//               every picker closes)
//   material ID (choose the material of that id, as a tap in the material picker does: it becomes
//               the active material, the material tool is selected and every picker closes)
// They act on the running controller (Velmora::instance) once the workspace is built.
class ToolSteps {
public:
    // Registers the steps above in runner (replacing steps of the same names).
    static void installInto(rt::ScriptRunner& runner);

private:
    static rt::StepResult tool(const rt::ScriptStep& step);
    static rt::StepResult brush(const rt::ScriptStep& step);
    static rt::StepResult material(const rt::ScriptStep& step);
};

} // namespace velmora
