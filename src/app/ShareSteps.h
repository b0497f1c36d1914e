#pragma once

#include "runtime/host/ScriptRunner.h"

namespace velmora {

// The script step that reads how saving or publishing ended:
//   published FILE.txt   (one line: the link the saved face shows, "saved" for a file, "failed: "
//                         and the reason the dialog shows, "saving" while it is on its way, or
//                         "none" without a save dialog)
// It acts on the running controller (Velmora::instance).
class ShareSteps {
public:
    // Registers the step above in runner (replacing a step of the same name).
    static void installInto(rt::ScriptRunner& runner);
};

} // namespace velmora
