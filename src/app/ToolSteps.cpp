/*
 * Lets a script choose a tool, brush or material through the same controller calls that set the
 * active choice. A handler checks its arguments, then asks workspace() for the controller, then
 * looks up the choice, so wrong usage is reported as such even before the workspace exists. The
 * shared pointer keeps the controller alive during the step.
 */
#include "app/ToolSteps.h"

#include "app/Velmora.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// The running controller once its workspace is built, else null.
std::shared_ptr<Velmora> workspace() {
    auto controller = Velmora::instance();
    return controller && controller->phase() == Velmora::Phase::Workspace ? controller : nullptr;
}

rt::StepResult noWorkspace() {
    return rt::StepResult::failed(QStringLiteral("no workspace yet"));
}

} // namespace

void ToolSteps::installInto(rt::ScriptRunner& runner) {
    runner.registerStep(QStringLiteral("tool"), QStringLiteral("tool ID"), &ToolSteps::tool);
    runner.registerStep(QStringLiteral("brush"), QStringLiteral("brush N"), &ToolSteps::brush);
    runner.registerStep(QStringLiteral("material"), QStringLiteral("material ID"), &ToolSteps::material);
}

rt::StepResult ToolSteps::tool(const rt::ScriptStep& step) {
    if (step.arguments.size() != 1)
        return rt::StepResult::badArguments();
    const auto controller = workspace();
    if (!controller)
        return noWorkspace();
    // An id without an entry leaves the selection alone, and the step still reports done.
    controller->selectToolById(step.arguments[0]);
    return rt::StepResult::done();
}

rt::StepResult ToolSteps::brush(const rt::ScriptStep& step) {
    const auto number = step.number(0);
    // The floor comparison admits whole numbers: 2 passes, 2.5 is refused.
    if (step.arguments.size() != 1 || !number || *number != std::floor(*number))
        return rt::StepResult::badArguments();
    const auto controller = workspace();
    if (!controller)
        return noWorkspace();
    const auto& brushes = controller->brushes();
    // Checked while still a double, so zero and negatives do not reach the unsigned cast. With 5
    // brushes, 5 picks index 4 and 6 fails.
    if (*number < 1 || *number > double(brushes.size()))
        return rt::StepResult::failed(QStringLiteral("there are %1 brushes").arg(brushes.size()));
    controller->chooseBrush(brushes[std::size_t(*number) - 1]);
    return rt::StepResult::done();
}

rt::StepResult ToolSteps::material(const rt::ScriptStep& step) {
    if (step.arguments.size() != 1)
        return rt::StepResult::badArguments();
    const auto controller = workspace();
    if (!controller)
        return noWorkspace();
    const auto& materials = controller->materials();
    // Ids are compared as text and the first match wins.
    const auto chosen = std::find_if(materials.begin(), materials.end(), [&step](const auto& entry) {
        return entry->getStorageAsString(QStringLiteral("id")) == step.arguments[0];
    });
    if (chosen == materials.end())
        return rt::StepResult::failed(QStringLiteral("no material %1").arg(step.arguments[0]));
    controller->chooseMaterial(*chosen);
    return rt::StepResult::done();
}

} // namespace velmora
