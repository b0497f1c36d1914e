#pragma once

#include "runtime/events/DataEvent.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/time/NextTurn.h"

namespace rt {

// The answer of a facility this machine lacks: "ioError" with "not available" on a later turn.
inline void answerNotAvailable(NextTurn& answer, EventDispatcher& source) {
    answer.post(
        [&source] { source.dispatchEvent(DataEvent(Event::IO_ERROR, QStringLiteral("not available"))); });
}

} // namespace rt
