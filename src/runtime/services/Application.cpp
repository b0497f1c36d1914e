/*
 * Lets listeners veto the end of the application and passes quitting and address opening to the
 * hooks, which start as the system's.
 */
#include "runtime/services/Application.h"

#include <QCoreApplication>
#include <QDesktopServices>

namespace rt {

Application::Hooks Application::Hooks::system() {
    return {[](const QUrl& url) { return QDesktopServices::openUrl(url); },
            [](int code) { QCoreApplication::exit(code); }};
}

Application::Application() : hooks_(Hooks::system()) {}

Application& Application::instance() {
    static Application application;
    return application;
}

bool Application::requestExit() {
    // Does not bubble but can be cancelled; a cancelled dispatch returns false and exit() is not
    // reached.
    Event exiting(Event::EXITING, false, true);
    if (!dispatchEvent(exiting))
        return false;
    exit();
    return true;
}

void Application::exit(int code) {
    hooks_.quit(code);
}

bool Application::openUrl(const QString& address) {
    const QUrl url(address);
    return url.isValid() && !url.isEmpty() && hooks_.openUrl(url);
}

void Application::setHooks(Hooks hooks) {
    // Empty hooks fall back to the system's, not to those set before, so passing empty Hooks
    // undoes an earlier replacement.
    const Hooks system = Hooks::system();
    hooks_.openUrl = hooks.openUrl ? std::move(hooks.openUrl) : system.openUrl;
    hooks_.quit = hooks.quit ? std::move(hooks.quit) : system.quit;
}

} // namespace rt
