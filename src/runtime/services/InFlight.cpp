/*
 * Counts outstanding work in one plain integer that tokens raise and lower, and turns the event
 * loop until it reaches zero. The count has no lock, so tokens must be released on the application
 * thread too.
 */
#include "runtime/services/InFlight.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace rt {

namespace {

int& inFlightCount() {
    static int count = 0;
    return count;
}

} // namespace

InFlight::Token& InFlight::Token::operator=(Token&& other) noexcept {
    if (this != &other) {
        // Ends the work held here first; the one taken over stays counted once.
        release();
        held_ = other.held_;
        other.held_ = false;
    }
    return *this;
}

void InFlight::Token::release() {
    if (held_)
        --inFlightCount();
    held_ = false;
}

InFlight::Token InFlight::hold() {
    ++inFlightCount();
    return Token(true);
}

int InFlight::count() {
    return inFlightCount();
}

bool InFlight::settle(int maxMs) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (inFlightCount() > 0 && elapsed.elapsed() < maxMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (inFlightCount() > 0)
            QThread::msleep(1);
    }
    return inFlightCount() == 0;
}

} // namespace rt
