/*
 * Gives scripts three steps that export the painting or open a document. Each handler follows the
 * same order: it checks its arguments, then looks for a running controller, then does the work and
 * turns the outcome into a step result. Bad arguments are therefore reported even when there is no
 * painting yet.
 */
#include "app/ExportSteps.h"

#include "app/DocumentExchange.h"
#include "app/Velmora.h"
#include "app/utils/Translator.h"
#include "app/export/VideoExport.h"

namespace velmora {

void ExportSteps::installInto(rt::ScriptRunner& runner) {
    runner.registerStep(QStringLiteral("export-video"), QStringLiteral("export-video FILE SIZE SECONDS"),
                        &ExportSteps::exportVideo);
    runner.registerStep(QStringLiteral("export-document"), QStringLiteral("export-document FILE"),
                        &ExportSteps::exportDocument);
    runner.registerStep(QStringLiteral("open-document"), QStringLiteral("open-document FILE"),
                        &ExportSteps::openDocument);
}

rt::StepResult ExportSteps::exportVideo(const rt::ScriptStep& step) {
    // The count is tested before any argument is indexed. Size and seconds are the second and
    // third arguments, so with "out.mp4 2x 30" the request is parsed from "2x" and "30".
    const auto request = step.arguments.size() == 3
                             ? export_::VideoRequest::parse(step.arguments[1], step.arguments[2])
                             : std::nullopt;
    if (!request)
        return rt::StepResult::badArguments();
    const auto controller = Velmora::instance();
    if (!controller)
        return rt::StepResult::failed(QStringLiteral("no painting yet"));
    const auto video =
        export_::VideoExport::intoFile(*controller, controller->painting(), *request, step.arguments[0]);
    // The export is run to its end within the step, so the script goes on only afterwards. An
    // export that could not be created and one that ended in another state than Finished fail with
    // the same message.
    if (!video || video->runToEnd() != export_::VideoExport::State::Finished)
        return rt::StepResult::failed(QStringLiteral("cannot write '%1'").arg(step.arguments[0]));
    return rt::StepResult::done();
}

rt::StepResult ExportSteps::exportDocument(const rt::ScriptStep& step) {
    if (step.arguments.size() != 1)
        return rt::StepResult::badArguments();
    const auto controller = Velmora::instance();
    if (!controller || !controller->documentContainer())
        return rt::StepResult::failed(QStringLiteral("no painting yet"));
    if (!DocumentExchange::save(*controller, step.arguments[0]))
        return rt::StepResult::failed(QStringLiteral("cannot write '%1'").arg(step.arguments[0]));
    return rt::StepResult::done();
}

// A refusal fails the step with the notice's text, after the notice is shown.
rt::StepResult ExportSteps::openDocument(const rt::ScriptStep& step) {
    if (step.arguments.size() != 1)
        return rt::StepResult::badArguments();
    const auto controller = Velmora::instance();
    if (!controller || !controller->documentContainer())
        return rt::StepResult::failed(QStringLiteral("no painting yet"));
    // A returned key means refusal. The step's text is looked up under that key plus ".caption",
    // so "dialogs.document.size" becomes "dialogs.document.size.caption".
    if (const auto refused = DocumentExchange::open(*controller, step.arguments[0]))
        return rt::StepResult::failed(
            utils::Translator::instance().getElement(*refused + QStringLiteral(".caption")));
    return rt::StepResult::done();
}

} // namespace velmora
