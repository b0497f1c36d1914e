#include "app/optionspackage/elements/assets/paletteassets/AbstractPicker.h"

#include "art/PaletteArt.h"

#include <algorithm>
#include <cmath>

namespace velmora::optionspackage::elements::assets::paletteassets {

namespace {

constexpr int kDetail = art::PaletteArt::kDetail;
constexpr int kPixels = int(AbstractPicker::kHolderSize) * kDetail;

int pixelOf(double units) {
    return std::clamp(int(std::floor(units * kDetail)), 0, kPixels - 1);
}

} // namespace

void AbstractPicker::build(rt::SpritePtr art) {
    holder_ = art->getChildByName(QStringLiteral("h"));
    marker_ = art->getChildByName(QStringLiteral("s"));
    if (auto marker = std::dynamic_pointer_cast<rt::InteractiveObject>(marker_))
        marker->setMouseEnabled(false);
    // The picker takes the art's name, so a path to it finds the picker itself.
    setName(art->name());
    art->setName({});
    addChild(std::move(art));
    subscriptions_.on(*this, utils::PointerDrag::pressType(), this, &AbstractPicker::onPress);
}

// The holder is drawn kDetail times finer than its units once per change of its picture, so every
// sample reads the pixel the picture was made with.
unsigned AbstractPicker::sampleAt(rt::Point point) {
    if (!holder_)
        return 0;
    if (!picture_) {
        picture_ = std::make_shared<rt::Raster>(kPixels, kPixels, false, 0xFF000000);
        rt::Matrix detail;
        detail.scale(kDetail, kDetail);
        picture_->draw(*holder_, detail);
    }
    return picture_->getPixel(pixelOf(point.x), pixelOf(point.y));
}

void AbstractPicker::placeMarker(rt::Point point) {
    if (!marker_ || !holder_)
        return;
    marker_->setX(holder_->x() + point.x);
    marker_->setY(holder_->y() + point.y);
}

void AbstractPicker::onPress(rt::Event& event) {
    const auto press = utils::PointerDrag::pressOf(event);
    if (!press || !holder_)
        return;
    if (drag_.begin(*this, *press, {[this](rt::Point at) { follow(at); }, [this] { released(); }}))
        follow(press->stage);
}

void AbstractPicker::follow(rt::Point stage) {
    const rt::Point local = holder_->globalToLocal(stage);
    pointMoved({std::clamp(local.x, 0.0, kHolderSize), std::clamp(local.y, 0.0, kHolderSize)});
}

} // namespace velmora::optionspackage::elements::assets::paletteassets
