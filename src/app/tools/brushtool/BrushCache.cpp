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
    auto source = tip(key.url);
    if (const Entry* held = find(key))
        return held->stamp;
    if (!source)
        return nullptr;
    auto made = makeStamp(*source, key);
    if (!made)
        return nullptr;
    auto& order = state().order;
    order.push_back({key, made});
    if (order.size() > kMaxStamps)
        order.pop_front();
    return made;
}

void BrushCache::clear() {
    State& s = state();
    s.tipUrl.clear();
    s.tip.reset();
    s.order.clear();
}

std::shared_ptr<rt::Raster> BrushCache::makeStamp(const rt::Raster& tip, const StampKey& key) {
    const double angle = key.rotation * kDegreesPerStep * std::numbers::pi / 180;
    const double w = tip.width() * key.size, h = tip.height() * key.size;
    const double cos = std::abs(std::cos(angle)), sin = std::abs(std::sin(angle));
    const int width = static_cast<int>(w * cos + h * sin);
    const int height = static_cast<int>(w * sin + h * cos);
    if (width < 1 || height < 1)
        return nullptr;
    auto stamp = std::make_shared<rt::Raster>(width, height, true, 0x00000000u);
    rt::Matrix matrix;
    matrix.translate(-tip.width() / 2.0, -tip.height() / 2.0);
    matrix.scale(key.size, key.size);
    matrix.rotate(angle);
    matrix.translate(width / 2.0, height / 2.0);
    // Unsmoothed drawing copies pixels one for one, so colouring the small stamp afterwards gives
    // the same pixels as colouring the whole tip first, for a fraction of the work.
    stamp->draw(tip, matrix, {}, std::nullopt, false);
    stamp->colorTransform(stamp->rect(), stampColor(key));
    return stamp;
}

} // namespace velmora::tools::brushtool
