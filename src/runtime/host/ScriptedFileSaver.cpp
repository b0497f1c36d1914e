#include "runtime/host/ScriptedFileSaver.h"

#include "runtime/core/Provider.h"
#include "runtime/events/DataEvent.h"
#include "runtime/services/Files.h"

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
    const auto saver = latest().lock();
    if (!saver || !saver->waiting_)
        return StepResult::failed(QStringLiteral("no save chooser is open"));
    saver->waiting_ = false;
    saver->answerWith(step.arguments[0]);
    return StepResult::done();
}

void ScriptedFileSaver::answerWith(const QString& path) {
    const bool written = Files::write(path, bytes_);
    bytes_.clear();
    answering_ = InFlight::hold();
    answer_.post([this, path, written] {
        InFlight::Token done = std::move(answering_);
        if (written)
            dispatchEvent(DataEvent(Event::COMPLETE, path));
        else
            dispatchEvent(DataEvent(Event::IO_ERROR, QStringLiteral("cannot write %1").arg(path)));
    });
}

} // namespace rt
