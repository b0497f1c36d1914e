/*
 * Owns one raster and shows it through a child bitmap; setBitmap changes both together, so the
 * raster that tools draw into is the one displayed. The static list holds raw pointers, so both
 * destroy and the destructor take the layer out of it, and a second removal finds nothing.
 */
#include "app/layers/bitmaplayer/BitmapLayer.h"

#include "app/IVelmora.h"

#include <algorithm>

namespace velmora::layers::bitmaplayer {

namespace {

constexpr unsigned kWhite = 0xFFFFFFFF;

// Drops the fraction and raises negatives to 0: 800.9 becomes 800.
int wholePixels(double length) {
    return std::max(0, static_cast<int>(length));
}

} // namespace

std::shared_ptr<BitmapLayer> BitmapLayer::create(IVelmora& owner) {
    return std::shared_ptr<BitmapLayer>(new BitmapLayer(owner));
}

BitmapLayer::BitmapLayer(IVelmora& owner) : owner_(owner) {
    bitmapHolder_ = addChild(rt::Bitmap::create());
    const rt::Rect& document = owner.documentSize();
    layer_data_ = std::make_shared<rt::Raster>(wholePixels(document.width), wholePixels(document.height),
                                               false, kWhite);
    bitmapHolder_->setBitmapData(layer_data_);
    bitmapHolder_->setSmoothing(false);
    layerList_.push_back(this);
    setMouseEnabled(false);
}

BitmapLayer::~BitmapLayer() {
    unlist();
}

bool BitmapLayer::hasUpdates(const rt::Value& comparedTo) const {
    const auto other = comparedTo.as<rt::Raster>();
    return !other || !layer_data_->equals(*other);
}

void BitmapLayer::clear() {
    if (const auto& shown = bitmapHolder_->bitmapData())
        shown->fill(kWhite);
}

void BitmapLayer::destroy() {
    // The parent may hold the last reference, and removal would then free the layer before its
    // flag is cleared.
    const auto keepAlive = sharedPtr();
    unlist();
    if (auto* holder = parent())
        holder->removeChild(this);
    layer_is_active_ = false;
}

void BitmapLayer::setBitmap(std::shared_ptr<rt::Raster> raster) {
    // Setting the current raster again must stop here, or it would be disposed of and then shown.
    if (!raster || raster == layer_data_)
        return;
    layer_data_->dispose();
    layer_data_ = std::move(raster);
    bitmapHolder_->setBitmapData(layer_data_);
}

void BitmapLayer::unlist() {
    std::erase(layerList_, this);
}

} // namespace velmora::layers::bitmaplayer
