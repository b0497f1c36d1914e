#pragma once

#include "app/layers/ILayer.h"
#include "runtime/core/Value.h"

#include <memory>

namespace velmora::layers::vectorlayer {

class IVectorObject;

// A layer of placed objects above the bitmap layer (VectorLayer).
class IVectorLayer : public ILayer {
public:
    // A record of the layer's objects.
    virtual rt::Value getLayerData() const = 0;
    // Rebuilds the layer from a list of object records.
    virtual void setLayerData(const rt::List& data) = 0;
    // Adds one placed object to the layer.
    virtual void addObject(std::shared_ptr<IVectorObject> object) = 0;
};

} // namespace velmora::layers::vectorlayer
