/*
 * Registers one script step that writes the save dialog's state, with a line feed and in UTF-8, to
 * the file named by its single argument.
 */
#include "app/ShareSteps.h"

#include "app/Velmora.h"
#include "runtime/services/Files.h"

namespace velmora {

namespace {

// An absent controller, flow or dialog gives "none", so the step still writes its line and
// succeeds.
QString shown() {
    const auto controller = Velmora::instance();
    const auto* flow = controller ? controller->savePublish() : nullptr;
    const auto& dialog = flow ? flow->saveDialog() : nullptr;
    return dialog ? dialog->shown() : QStringLiteral("none");
}

rt::StepResult published(const rt::ScriptStep& step) {
    if (step.arguments.size() != 1)
        return rt::StepResult::badArguments();
    if (!rt::Files::write(step.arguments[0], (shown() + QLatin1Char('\n')).toUtf8()))
        return rt::StepResult::failed(QStringLiteral("cannot write '%1'").arg(step.arguments[0]));
    return rt::StepResult::done();
}

} // namespace

void ShareSteps::installInto(rt::ScriptRunner& runner) {
    runner.registerStep(QStringLiteral("published"), QStringLiteral("published FILE.txt"), &published);
}

} // namespace velmora
