#pragma once

#include "runtime/core/Matrix.h"
#include "runtime/core/Point.h"
#include "runtime/core/Record.h"
#include "runtime/core/Rect.h"

namespace velmora::layers::vectorlayer {

class IVectorLayer;

// A picture placed on a vector layer, kept apart from the painted raster. Its committed matrix and
// position are what it keeps; the working ones follow a gesture until it is committed.
class IVectorObject {
public:
    virtual ~IVectorObject() = default;

    // The layer the object belongs to; null when built without one.
    virtual IVectorLayer* layer() const = 0;
    // The object's record: class, uid, x, y, matrix and its own fields.
    virtual const rt::Record& getData() const = 0;
    // Takes a deep copy of source as the record and places the object by it; unless silently, the
    // change is noted.
    virtual void setData(const rt::Record& source, bool silently = false) = 0;
    // The object's bounds in its parent's coordinates; empty while it shows nothing.
    virtual rt::Rect getBoundsRect() const = 0;
    // The working matrix, about the object's own origin.
    virtual const rt::Matrix& getMatrix() const = 0;
    // The committed matrix.
    virtual const rt::Matrix& getNativeMatrix() const = 0;
    // Shows matrix; with impactData it is committed too.
    virtual void applyMatrix(const rt::Matrix& matrix, bool impactData = false) = 0;
    // Moves the object and commits the position.
    virtual void setPosition(rt::Point point) = 0;
    // The committed position.
    virtual rt::Point getNativePosition() const = 0;
    // Takes the object off its layer with its frames; silently sends no "destroy".
    virtual void destroy(bool silently = true) = 0;
};

} // namespace velmora::layers::vectorlayer
