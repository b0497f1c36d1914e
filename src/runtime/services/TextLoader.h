#pragma once

#include "runtime/events/EventDispatcher.h"
#include "runtime/time/NextTurn.h"

namespace rt {

// Loads a UTF-8 text file of the application folder. The answer comes on a later turn of the event
// loop: DataEvent "complete" with the text, or DataEvent "ioError" with a message (a missing file, or
// a path that leaves the application folder).
class TextLoader : public EventDispatcher {
public:
    // Starts loading relativePath, dropping any load still waiting.
    void load(const QString& relativePath);
    // Drops a load still waiting: nothing more is raised for it.
    void close() { answer_.cancel(); }
    // The text of the last completed load.
    const QString& data() const { return data_; }

private:
    void answer(const QString& relativePath);

    QString data_;
    NextTurn answer_;
};

} // namespace rt
