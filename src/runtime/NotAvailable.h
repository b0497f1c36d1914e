#pragma once

#include "runtime/DataEvent.h"
#include "runtime/EventDispatcher.h"
#include "runtime/NextTurn.h"

namespace rt {

// The answer of a facility this machine lacks: "ioError" with "not available" on a later turn.
inline void answerNotAvailable(NextTurn& answer, EventDispatcher& source) {
    answer.post(
        [&source] { source.dispatchEvent(DataEvent(Event::IO_ERROR, QStringLiteral("not available"))); });
}

} // namespace rt
