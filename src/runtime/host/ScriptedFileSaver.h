#pragma once

#include "runtime/host/ScriptRunner.h"
#include "runtime/platform/FileSaver.h"

namespace rt {

// The save chooser of the scripted mode: a save waits with its bytes until the step
//   save-as FILE   (the path the user picks; the bytes are written there whole, or not at all)
// answers it, "complete" with the path or "ioError" when the file cannot be written.
class ScriptedFileSaver : public FileSaver {
public:
    // Makes every FileSaver a scripted one and registers the step in runner.
    static void installInto(ScriptRunner& runner);

    bool isAvailable() const override { return true; }
    bool save(const QByteArray& bytes, const QString& proposedName) override;

private:
    static StepResult saveAs(const ScriptStep& step);

    QByteArray bytes_;
    bool waiting_ = false;
};

} // namespace rt
