#pragma once

#include "runtime/host/ScriptRunner.h"

namespace velmora {

// The script steps of the exports:
//   export-video FILE SIZE SECONDS   the making of the painting as an MP4 at FILE (never replaced);
//                                    SIZE 1x, 2x, 4x or WIDTHxHEIGHT, SECONDS 15, 30, 60 or real
//   export-document FILE             the painting as a document at FILE (replaced)
//   open-document FILE               the document at FILE as a fresh painting; a refused one fails
// They act on the running controller (Velmora::instance) and wait until the file is complete.
class ExportSteps {
public:
    // Registers the steps above in runner (replacing steps of the same names).
    static void installInto(rt::ScriptRunner& runner);

private:
    static rt::StepResult exportVideo(const rt::ScriptStep& step);
    static rt::StepResult exportDocument(const rt::ScriptStep& step);
    static rt::StepResult openDocument(const rt::ScriptStep& step);
};

} // namespace velmora
