#include "app/tools/brushtool/BrushCache.h"

#include "app/utils/TextureUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora::tools::brushtool {

namespace {

rt::ColorTransform stampColor(const StampKey& key) {
    rt::ColorTransform color;
    color.redOffset = (key.color >> 16) & 0xFF;
    color.greenOffset = (key.color >> 8) & 0xFF;
    color.blueOffset = key.color & 0xFF;
    color.alphaMultiplier = key.intensity;
    return color;
}

qint64 bytesOf(const rt::Raster& raster) {
    return qint64(raster.width()) * raster.height() * 4;
}

// The largest bounding box a turn can give a W x H tip is at 45 degrees: (W + H)^2 / 2.
bool turnsWithinBounds(const rt::Raster& tip) {
    const double sides = double(tip.width()) + tip.height();
    return sides * sides / 2 <= BrushCache::kMaxStampPixels;
}

} // namespace

BrushCache::State& BrushCache::state() {
    static State instance;
    return instance;
}

std::shared_ptr<rt::Raster> BrushCache::tip(const QString& url) {
    State& s = state();
    if (s.tipUrl == url && s.tip)
        return s.tip;
    clear();
    s.tipUrl = url;
    s.tip = utils::TextureUtils::getTexture(url, {}, true, utils::TextureUtils::UNCOMPRESS);
    if (s.tip && !turnsWithinBounds(*s.tip))
        s.tip.reset();
    return s.tip;
}

const BrushCache::Entry* BrushCache::find(const StampKey& key) {
    const auto& order = state().order;
    auto it = std::find_if(order.begin(), order.end(), [&](const Entry& e) { return e.key == key; });
    return it == order.end() ? nullptr : &*it;
}

bool BrushCache::holdsStamp(const StampKey& key) {
    return find(key) != nullptr;
}

std::shared_ptr<rt::Raster> BrushCache::stamp(const StampKey& key) {
    // Every held stamp comes from the tip held now (another tip empties the stamps), so a stamp found
    // needs no look at the tip: a brush asks once per pointer sample.
    if (const Entry* held = find(key))
        return held->stamp;
    const auto source = tip(key.url);
    if (!source)
        return nullptr;
    auto made = makeStamp(*source, key);
    if (made)
        hold(key, made);
    return made;
}

void BrushCache::hold(const StampKey& key, std::shared_ptr<rt::Raster> stamp) {
    State& s = state();
    s.bytes += bytesOf(*stamp);
    s.order.push_back({key, std::move(stamp)});
    while (s.order.size() > kMaxStamps || (s.bytes > kMaxStampBytes && s.order.size() > 1)) {
        s.bytes -= bytesOf(*s.order.front().stamp);
        s.order.pop_front();
    }
}

void BrushCache::clear() {
    State& s = state();
    s.tipUrl.clear();
    s.tip.reset();
    s.order.clear();
    s.bytes = 0;
}

std::shared_ptr<rt::Raster> BrushCache::makeStamp(const rt::Raster& tip, const StampKey& key) {
    const double angle = key.rotation * kDegreesPerStep * std::numbers::pi / 180;
    const double w = tip.width() * key.size, h = tip.height() * key.size;
    const double cos = std::abs(std::cos(angle)), sin = std::abs(std::sin(angle));
    const double boxWidth = w * cos + h * sin, boxHeight = w * sin + h * cos;
    // Also refuses sizes that are not finite, before they meet an integer conversion.
    if (!(boxWidth >= 1 && boxHeight >= 1 && boxWidth * boxHeight <= kMaxStampPixels))
        return nullptr;
    const int width = static_cast<int>(boxWidth);
    const int height = static_cast<int>(boxHeight);
    auto stamp = std::make_shared<rt::Raster>(width, height, true, 0x00000000u);
    rt::Matrix matrix;
    matrix.translate(-tip.width() / 2.0, -tip.height() / 2.0);
    matrix.scale(key.size, key.size);
    matrix.rotate(angle);
    matrix.translate(width / 2.0, height / 2.0);
    // Unsmoothed drawing copies pixels one for one, so colouring the small stamp afterwards gives
    // the same pixels as colouring the whole tip first, for a fraction of the work. Only a replay
    // rendered larger than the document enlarges a tip (live sizes end at 1): it is smoothed there,
    // so that the enlarged tip does not show its pixels as blocks.
    stamp->draw(tip, matrix, {}, std::nullopt, key.size > 1);
    stamp->colorTransform(stamp->rect(), stampColor(key));
    return stamp;
}

} // namespace velmora::tools::brushtool
