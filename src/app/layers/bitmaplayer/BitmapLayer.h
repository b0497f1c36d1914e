#pragma once

#include "app/layers/bitmaplayer/IBitmapLayer.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"

#include <memory>
#include <vector>

namespace velmora::layers::bitmaplayer {

// The painting as one opaque raster of the document size, shown without smoothing so that a zoomed
// canvas shows sharp pixels. The layer ignores the pointer itself, so touches on its pixels belong
// to the layer container that holds it; interactive children (text being edited) still take theirs.
class BitmapLayer : public rt::Sprite, public IBitmapLayer {
public:
    // Builds a layer of owner's document size (whole pixels), all opaque white, and lists it. The
    // raster keeps that size when the document is resized later.
    static std::shared_ptr<BitmapLayer> create(IVelmora& owner);
    ~BitmapLayer() override;

    // Every layer built and neither destroyed nor gone, in order of construction.
    static const std::vector<BitmapLayer*>& list() { return layerList_; }

    rt::EventDispatcher& events() override { return *this; }
    IVelmora& velmora() const override { return owner_; }
    rt::DisplayObjectPtr d_o() override { return sharedPtr(); }
    bool is_ok() const override { return layer_is_active_; }
    // False only for a raster of the same size with every pixel equal.
    bool hasUpdates(const rt::Value& comparedTo) const override;
    // Fills the shown raster with opaque white; the raster object and its size stay.
    void clear() override;
    // Leaves the list and the parent node; the raster is kept.
    void destroy() override;

    const std::shared_ptr<rt::Raster>& bitmap() const override { return layer_data_; }
    // Takes ownership of raster and disposes of the previous one; a null raster changes nothing.
    void setBitmap(std::shared_ptr<rt::Raster> raster) override;

protected:
    explicit BitmapLayer(IVelmora& owner);

private:
    void unlist();

    static inline std::vector<BitmapLayer*> layerList_;

    IVelmora& owner_;
    std::shared_ptr<rt::Raster> layer_data_;
    rt::BitmapPtr bitmapHolder_;
    bool layer_is_active_ = true;
};

using BitmapLayerPtr = std::shared_ptr<BitmapLayer>;

} // namespace velmora::layers::bitmaplayer
