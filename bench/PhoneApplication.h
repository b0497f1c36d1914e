#pragma once

#include "app/AppMenus.h"
#include "app/Velmora.h"
#include "app/utils/ConfigStorage.h"
#include "runtime/core/Point.h"
#include "runtime/services/Device.h"
#include "support/TempFolders.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cmath>
#include <memory>

// What the workspace benchmarks share: the application as it starts on a phone (420 dpi, Russian,
// touch), with its storage folders in a temporary folder, and running it on real time.
namespace bench {

// The phone's screen, in pixels.
constexpr int kScreenWidth = 1080, kScreenHeight = 1920;

// The document point of a finger's sample along the benchmarks' wavy line.
inline rt::Point wavyStroke(int sample) {
    return {200 + std::fmod(sample * 6.0, 600), 500 + 200 * std::sin(sample * 0.05)};
}

// Sets the phone's facts and makes the application's controller, in the folders in force: a
// benchmark holds TempFolders(TempFolders::Application::Kept) for it, keeping the media. The title
// page counts as seen, so that the first strokes reach the workspace.
inline std::shared_ptr<velmora::Velmora> startOnPhone() {
    velmora::utils::ConfigStorage::instance().write(velmora::AppMenus::kTitlePageSeen, true);
    rt::Device::Facts facts = rt::Device::facts();
    facts.dpi = 420;
    facts.language = QStringLiteral("ru");
    facts.touch = true;
    rt::Device::setFacts(facts);
    return velmora::Velmora::make();
}

// Runs the event loop for ms of real time.
inline void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// For an application in a shown window: runs the event loop until the workspace is built (10 s at
// most), then until the start-up animations are over. Returns whether the workspace was built.
inline bool runUntilWorkspace(const velmora::Velmora& application) {
    QElapsedTimer waited;
    waited.start();
    while (application.phase() != velmora::Velmora::Phase::Workspace && waited.elapsed() < 10000)
        runFor(50);
    runFor(4000);
    return application.phase() == velmora::Velmora::Phase::Workspace;
}

} // namespace bench
