/*
 * Looks the painting up per call; current() makes one if none lives.
 */
#include "app/history/NewTimeMachine.h"

#include "app/history/Painting.h"

namespace velmora::history {

TimeMachine& NewTimeMachine::machine() {
    return Painting::current().timeMachine();
}

} // namespace velmora::history
