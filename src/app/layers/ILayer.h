#pragma once

#include "runtime/core/Value.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/events/EventDispatcher.h"

namespace velmora {
class IVelmora;
}

namespace velmora::layers {

// A surface that tools paint into. A layer is an event source and a display node, active from
// construction until destroy().
class ILayer {
public:
    virtual ~ILayer() = default;

    // The layer as an event source.
    virtual rt::EventDispatcher& events() = 0;
    // The controller that owns the layer.
    virtual IVelmora& velmora() const = 0;
    // The layer as a display node, for insertion into the layer container.
    virtual rt::DisplayObjectPtr d_o() = 0;
    // True from construction until destroy().
    virtual bool is_ok() const = 0;
    // Whether the content differs from comparedTo; true when comparedTo is none or cannot be compared.
    virtual bool hasUpdates(const rt::Value& comparedTo) const = 0;
    // Erases the content.
    virtual void clear() = 0;
    // Takes the layer out of service; calling it again changes nothing.
    virtual void destroy() = 0;
};

} // namespace velmora::layers
