#pragma once

#include "runtime/events/EventDispatcher.h"

#include <QUrl>
#include <functional>

namespace rt {

// The running application as one event source. Ending it goes:
// 1. someone asks (the window is closed, or the code calls requestExit);
// 2. a cancelable Event "exiting" goes to the listeners; any of them may preventDefault();
// 3. when none did, exit() ends the event loop.
// What reaches the system (quitting, opening addresses) goes through replaceable hooks, so tests
// record it instead.
class Application : public EventDispatcher {
public:
    struct Hooks {
        // Hands an address to the system's handler for it; true when it was taken.
        std::function<bool(const QUrl&)> openUrl;
        // Ends the event loop with a return code.
        std::function<void(int)> quit;

        // QDesktopServices::openUrl and QCoreApplication::exit.
        static Hooks system();
    };

    // The one instance, alive for the whole run.
    static Application& instance();

    // Raises "exiting"; true when no listener cancelled it, and then the application ends.
    bool requestExit();
    // Ends the application without asking.
    void exit(int code = 0);
    // Opens address with the system (a browser, the store application); false when nothing took it.
    bool openUrl(const QString& address);

    // Replaces the hooks; hooks left empty keep the system's.
    void setHooks(Hooks hooks);

private:
    Application();
    Hooks hooks_;
};

} // namespace rt
