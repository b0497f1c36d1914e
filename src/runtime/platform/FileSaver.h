#pragma once

#include "runtime/core/Provider.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/services/InFlight.h"
#include "runtime/time/NextTurn.h"

#include <QByteArray>

namespace rt {

// The platform's dialog in which the user picks where to save a file. This build has none: every
// save answers "ioError" with "not available". Get one with Provider<FileSaver>::make().
class FileSaver : public EventDispatcher {
public:
    // What Provider gives when nothing is installed: the facility of this build.
    static std::shared_ptr<FileSaver> fallback() { return std::make_shared<FileSaver>(); }

    // True when the platform has this facility.
    virtual bool isAvailable() const { return false; }
    // Lets the user pick place and name (proposedName first) and writes bytes there. Answers on a
    // later turn: DataEvent "complete" with the path written, Event "cancel", or DataEvent "ioError".
    // False when no dialog could be shown.
    virtual bool save(const QByteArray& bytes, const QString& proposedName);

protected:
    // Writes bytes at path whole, or leaves nothing there, and answers on a later turn: "complete"
    // with the path or "ioError" saying the file cannot be written. In flight until answered.
    void writeAndAnswer(const QString& path, const QByteArray& bytes);

    NextTurn answer_;
    InFlight::Token answering_;
};

} // namespace rt
