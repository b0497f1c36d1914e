#pragma once

#include "runtime/core/Record.h"
#include "runtime/events/EventDispatcher.h"

#include <memory>
#include <optional>

namespace velmora::animationpackage {

// One run of a motion on a display node, reporting its start and end as events on itself. An
// animation is used once: a caller wanting another run makes a new one through the factory.
class IAnimation : public rt::EventDispatcher {
public:
    // Begins the run with the given options (none for an empty record); sends "animation_start".
    virtual void start(std::optional<rt::Record> options = std::nullopt) = 0;
    // Ends the run with "animation_stop", at most once in the animation's life.
    virtual void stop() = 0;
    // Ends the run silently; a later stop() sends nothing.
    virtual void destroy() = 0;
    // False once the animation has stopped or been destroyed.
    virtual bool isAlive() const = 0;
};

using AnimationPtr = std::shared_ptr<IAnimation>;

} // namespace velmora::animationpackage
