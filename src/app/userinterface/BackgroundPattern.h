#pragma once

#include "runtime/render/Raster.h"

#include <memory>

namespace velmora::userinterface {

// The workspace's tile image, made from the interface artwork once per background.
class BackgroundPattern {
public:
    BackgroundPattern();

    const rt::Raster& raster() const { return *tile_; }
    int width() const { return tile_->width(); }
    int height() const { return tile_->height(); }

private:
    std::shared_ptr<rt::Raster> tile_;
};

} // namespace velmora::userinterface
