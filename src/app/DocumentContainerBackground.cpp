/*
 * Puts a tiled raster at the bottom and a logo over it that goes after three seconds. Building
 * makes both nodes and schedules the logo's removal; the first size update supplies the raster
 * and, while the logo is held, centres it.
 */
#include "app/DocumentContainerBackground.h"

#include "app/utils/Tiling.h"
#include "art/BackgroundArt.h"
#include "runtime/time/Clock.h"

#include <cmath>

namespace velmora {

std::shared_ptr<DocumentContainerBackground> DocumentContainerBackground::create() {
    std::shared_ptr<DocumentContainerBackground> background(new DocumentContainerBackground());
    background->build();
    return background;
}

void DocumentContainerBackground::build() {
    setName(QStringLiteral("document_background"));
    auto logo = art::BackgroundArt::logo();
    logo->setName(kLogoName);
    addChild(logo);
    bg_pattern_ = rt::Bitmap::create();
    bg_pattern_->setName(QStringLiteral("bg_pattern"));
    // Index 0 puts the pattern beneath the logo, which was added first.
    addChildAt(bg_pattern_, 0);
    bgLogo_ = getChildByName(kLogoName);
    logoRemoval_ = rt::Clock::schedule(rt::Clock::now() + kLogoMs, [this] { removeLogo(); });
}

// The logo may have been taken away already; then there is nothing to remove.
void DocumentContainerBackground::removeLogo() {
    if (bgLogo_ && bgLogo_->parent() == this)
        removeChild(bgLogo_);
    // Dropping the pointer makes later size updates skip the centring.
    bgLogo_.reset();
}

void DocumentContainerBackground::updateSize(double w, double h) {
    if (bgLogo_) {
        // Rounding down keeps the logo on whole units: a width of 1025 gives x 512.
        bgLogo_->setX(std::floor(w / 2));
        bgLogo_->setY(std::floor(h / 2));
    }
    const auto& current = bg_pattern_->bitmapData();
    if (current && current->width() == w && current->height() == h)
        return;
    if (current)
        current->dispose();
    auto raster = std::make_shared<rt::Raster>(int(std::ceil(w)), int(std::ceil(h)), false, 0xFFFFFFFF);
    utils::Tiling::fill(*raster, tile_.raster());
    bg_pattern_->setBitmapData(raster);
}

} // namespace velmora
