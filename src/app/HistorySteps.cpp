#include "app/HistorySteps.h"

#include "app/Velmora.h"
#include "app/history/NewTimeMachine.h"

#include <array>

namespace velmora {

using history::NewTimeMachine;

void HistorySteps::installInto(rt::ScriptRunner& runner) {
    struct Entry {
        const char* name;
        const char* usage;
        rt::ScriptRunner::Handler handler;
    };
    const std::array entries{
        Entry{"undo", "undo", &HistorySteps::undo},
        Entry{"redo", "redo", &HistorySteps::redo},
        Entry{"progress", "progress VALUE", &HistorySteps::progress},
        Entry{"canvas", "canvas FILE.png", &HistorySteps::canvas},
    };
    for (const Entry& entry : entries)
        runner.registerStep(QString::fromLatin1(entry.name), QString::fromLatin1(entry.usage), entry.handler);
}

rt::StepResult HistorySteps::undo(const rt::ScriptStep& step) {
    if (!step.arguments.isEmpty())
        return rt::StepResult::badArguments();
    NewTimeMachine::undo();
    return rt::StepResult::done();
}

rt::StepResult HistorySteps::redo(const rt::ScriptStep& step) {
    if (!step.arguments.isEmpty())
        return rt::StepResult::badArguments();
    NewTimeMachine::redo();
    return rt::StepResult::done();
}

rt::StepResult HistorySteps::progress(const rt::ScriptStep& step) {
    const auto value = step.number(0);
    if (step.arguments.size() != 1 || !value || *value < 0 || *value > 1)
        return rt::StepResult::badArguments();
    NewTimeMachine::setProgress(*value);
    return rt::StepResult::done();
}

rt::StepResult HistorySteps::canvas(const rt::ScriptStep& step) {
    if (step.arguments.size() != 1)
        return rt::StepResult::badArguments();
    const auto controller = Velmora::instance();
    const auto& layer = controller ? controller->bitmapLayer() : nullptr;
    if (!layer || !layer->bitmap())
        return rt::StepResult::failed(QStringLiteral("no canvas yet"));
    if (!layer->bitmap()->image().save(step.arguments[0], "PNG"))
        return rt::StepResult::failed(QStringLiteral("cannot write '%1'").arg(step.arguments[0]));
    return rt::StepResult::done();
}

} // namespace velmora
