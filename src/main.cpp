#include "app/DemoScene.h"
#include "app/DialogSteps.h"
#include "app/ExportSteps.h"
#include "app/HistorySteps.h"
#include "app/ShareSteps.h"
#include "app/ToolSteps.h"
#include "app/Velmora.h"
#include "runtime/core/Provider.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/host/HostSteps.h"
#include "runtime/host/ScriptRunner.h"
#include "runtime/host/ScriptedFileSaver.h"
#include "runtime/host/WindowHost.h"
#include "runtime/services/Application.h"
#include "runtime/platform/DesktopFileChooser.h"
#include "runtime/core/Provider.h"
#include "runtime/platform/DesktopFileSaver.h"
#include "runtime/services/Device.h"
#include "runtime/services/LaunchOptions.h"

#include <QApplication>
#include <QTextStream>

namespace {

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Fills the stage: the application's controller as its child, or with --demo the small demo scene,
// which lives as long as the returned holder.
std::unique_ptr<velmora::DemoScene> startApplication(rt::Stage& stage, const rt::LaunchOptions& options) {
    if (options.demo)
        return std::make_unique<velmora::DemoScene>(stage);
    stage.addChild(velmora::Velmora::make());
    return nullptr;
}

// Runs the script against the application on the virtual clock; 0 when every step completed.
int runScript(const rt::LaunchOptions& options) {
    rt::HeadlessHost host(options.screen);
    const auto demo = startApplication(host.stage(), options);
    QTextStream out(stdout);
    rt::HostSteps steps(host, out);
    steps.setTapWithTouch(rt::Device::facts().touch);
    rt::ScriptRunner runner;
    steps.installInto(runner);
    velmora::HistorySteps::installInto(runner);
    velmora::ExportSteps::installInto(runner);
    velmora::ToolSteps::installInto(runner);
    velmora::DialogSteps::installInto(runner);
    // The application may end itself (a start that cannot go on): its code ends the run.
    int ended = 0;
    rt::Application::instance().setHooks({.openUrl = nullptr, .quit = [&ended](int code) { ended = code; }});
    velmora::ShareSteps::installInto(runner);
    rt::ScriptedFileSaver::installInto(runner);
    if (const auto error = runner.runFile(options.scriptPath)) {
        QTextStream(stderr) << "velmora: " << options.scriptPath << ": " << *error << '\n';
        return 1;
    }
    return ended;
}

int runWindow(const QApplication& app, const rt::LaunchOptions& options) {
    rt::Provider<rt::FileChooser>::install([] { return std::make_shared<rt::DesktopFileChooser>(); });
    rt::Provider<rt::FileSaver>::install([] { return std::make_shared<rt::DesktopFileSaver>(); });
    rt::WindowHost window(options.screen);
    window.setTitle(QStringLiteral("Velmora"));
    const auto demo = startApplication(window.stage(), options);
    window.show();
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    const auto parsed = rt::LaunchOptions::parse(argumentsOf(argc, argv));
    if (const auto* error = std::get_if<QString>(&parsed)) {
        QTextStream(stderr) << "velmora: " << *error << '\n' << rt::LaunchOptions::usage() << '\n';
        return 2;
    }
    const auto& options = std::get<rt::LaunchOptions>(parsed);
    if (options.help || options.version) {
        QTextStream(stdout) << (options.help ? rt::LaunchOptions::helpText()
                                             : QStringLiteral("velmora " VELMORA_VERSION))
                            << '\n';
        return 0;
    }
    // The scripted mode needs no display; the runtime derives mouse events from touches itself.
    if (options.headless)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, false);
    // A QApplication, for the desktop's file and save dialogs.
    QApplication app(argc, argv);
    rt::Device::applyLaunchOptions(options);
    return options.headless ? runScript(options) : runWindow(app, options);
}
