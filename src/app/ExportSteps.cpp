#include "app/ExportSteps.h"

#include "app/Velmora.h"
#include "app/export/VideoExport.h"

namespace velmora {

void ExportSteps::installInto(rt::ScriptRunner& runner) {
    runner.registerStep(QStringLiteral("export-video"), QStringLiteral("export-video FILE SIZE SECONDS"),
                        &ExportSteps::exportVideo);
}

rt::StepResult ExportSteps::exportVideo(const rt::ScriptStep& step) {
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
    if (!video || video->runToEnd() != export_::VideoExport::State::Finished)
        return rt::StepResult::failed(QStringLiteral("cannot write '%1'").arg(step.arguments[0]));
    return rt::StepResult::done();
}

} // namespace velmora
