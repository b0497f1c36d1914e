#pragma once

#include "runtime/core/Provider.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/time/NextTurn.h"

namespace rt {

// The platform's dialog for choosing one file to open. This build has none: every browse answers
// "ioError" with "not available". Get one with Provider<FileChooser>::make().
class FileChooser : public EventDispatcher {
public:
    // What Provider gives when nothing is installed: the facility of this build.
    static std::shared_ptr<FileChooser> fallback() { return std::make_shared<FileChooser>(); }

    // True when the platform has this facility.
    virtual bool isAvailable() const { return false; }
    // Lets the user pick one file whose name matches patterns ("*.jpg;*.gif;*.png"), listed under
    // description. Answers on a later turn: DataEvent "select" with the chosen path, Event "cancel",
    // or DataEvent "ioError". False when no chooser could be shown.
    virtual bool browse(const QString& description, const QString& patterns);

protected:
    NextTurn answer_;
};

} // namespace rt
