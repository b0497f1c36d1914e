#pragma once

#include "app/layers/ILayer.h"
#include "runtime/render/Raster.h"

#include <memory>

namespace velmora::layers::bitmaplayer {

// A layer that holds its painting as one raster.
class IBitmapLayer : public ILayer {
public:
    // The layer's own raster, not a copy: tools draw straight into it.
    virtual const std::shared_ptr<rt::Raster>& bitmap() const = 0;
    // Adopts raster as the painting and releases the previous one; rasters obtained earlier from
    // bitmap() are no longer valid.
    virtual void setBitmap(std::shared_ptr<rt::Raster> raster) = 0;
};

} // namespace velmora::layers::bitmaplayer
