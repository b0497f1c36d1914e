/*
 * Holds the bytes of a save until a script step names the file to write. The factory records the
 * newest saver in latest(), where the static step handler looks it up, so only that saver can be
 * answered.
 */
#include "runtime/host/ScriptedFileSaver.h"

#include "runtime/core/Provider.h"

namespace rt {

namespace {

// The chooser the application made last.
std::weak_ptr<ScriptedFileSaver>& latest() {
    static std::weak_ptr<ScriptedFileSaver> saver;
    return saver;
}

} // namespace

void ScriptedFileSaver::installInto(ScriptRunner& runner) {
    Provider<FileSaver>::install([] {
        auto saver = std::make_shared<ScriptedFileSaver>();
        latest() = saver;
        return saver;
    });
    runner.registerStep(QStringLiteral("save-as"), QStringLiteral("save-as FILE"), &ScriptedFileSaver::saveAs);
}

bool ScriptedFileSaver::save(const QByteArray& bytes, const QString&) {
    bytes_ = bytes;
    waiting_ = true;
    return true;
}

StepResult ScriptedFileSaver::saveAs(const ScriptStep& step) {
    if (step.arguments.size() != 1)
        return StepResult::badArguments();
    // The locked pointer keeps the saver alive while it writes and answers; one already destroyed
    // counts as no open chooser.
    const auto saver = latest().lock();
    if (!saver || !saver->waiting_)
        return StepResult::failed(QStringLiteral("no save chooser is open"));
    saver->waiting_ = false;
    saver->writeAndAnswer(step.arguments[0], saver->bytes_);
    saver->bytes_.clear();
    return StepResult::done();
}

} // namespace rt
