/*
 * Paints by copying tip stamps onto a bitmap layer, both for live strokes and for recorded ones.
 * Live samples reach stamp through continueStroke, which picks the rotation step; stamp fetches
 * the raster from the shared BrushCache, records a point and copies the pixels. A replay enters at
 * doToolAction, which takes url, size, intensity and colour from the head that resetImpactData
 * filled, and the step and corner from the point. startStroke has to come before the samples,
 * since it finds the layer and forgets the last position.
 */
#include "app/tools/brushtool/BrushTool.h"

#include "app/tools/IDrawingSurface.h"
#include "app/tools/brushtool/BrushCache.h"
#include "app/utils/AppTimer.h"

#include <QRandomGenerator>
#include <cmath>
#include <numbers>

namespace velmora::tools::brushtool {

namespace {

const QString kUrl = QStringLiteral("url");
const QString kBr = QStringLiteral("br");
const QString kBt = QStringLiteral("bt");

// A url in custom wins over the entry's; with neither a url nor an entry the path is empty.
QString tipPath(const AbstractTool::StoragePtr& config, const rt::Record& custom) {
    const QString custom_url = custom.get(kUrl).toText();
    if (!custom_url.isEmpty())
        return custom_url;
    return config ? config->getStorageAsString(kUrl) : QString();
}

// Zero counts as no mode given: it falls through from custom to the entry, and from there to
// kFixed. An entry text that is not a number also reads as zero.
int rotationModeOf(const AbstractTool::StoragePtr& config, const rt::Record& custom) {
    if (const int mode = custom.get(kBr).toInt())
        return mode;
    const int declared = config ? config->getStorageAsString(kBr).toInt() : 0;
    return declared ? declared : BrushTool::kFixed;
}

// Half steps go upward, as the runtime's rounding does.
int roundHalfUp(double value) {
    // Differs from std::round on negative halves: -4.5 gives -4 here, not -5.
    return static_cast<int>(std::floor(value + 0.5));
}

} // namespace

ToolClass& BrushTool::type() {
    static ToolClass brush(QStringLiteral("BrushTool"),
                           rt::Record{{QStringLiteral("class"), "brush"},
                                      {QStringLiteral("size"), 0.7},
                                      {QStringLiteral("intensity"), 1}},
                           [](StoragePtr config, const rt::Record& custom) {
                               return std::make_shared<BrushTool>(config, custom);
                           },
                           {.resumesInside = true}, stampRanges());
    return brush;
}

// The upper bound of r is 17, the largest step rotationStep can return.
FieldRanges BrushTool::stampRanges() {
    return {optionRange(QStringLiteral("size")), optionRange(QStringLiteral("intensity")),
            {QStringLiteral("r"), 0, kSteps - 1}};
}

BrushTool::BrushTool(StoragePtr config, const rt::Record& custom) : BrushTool(type(), config, custom) {}

BrushTool::BrushTool(ToolClass& toolClass, StoragePtr config, const rt::Record& custom)
    : AbstractTool(toolClass, custom, QStringLiteral("IBitmapLayer")), url_(tipPath(config, custom)),
      br_(rotationModeOf(config, custom)) {
    setNotReady();
    if (const auto bt = custom.get(kBt).record())
        brush_transform_ = bt->deepCopy();
    // Has to follow the copy of the transform, because the head takes url_, br_ and
    // brush_transform_ as they stand now.
    resetImpactData();
    // The result is dropped on purpose: the call only fills the cache, and a tip that cannot be
    // read does not stop the tool from becoming ready. As the cache holds one tip, a new path here
    // also drops the stamps of the previous one.
    getOriginalBrush(url_);
    becomeReady();
}

BrushTool::~BrushTool() = default;

void BrushTool::setColor(unsigned color) {
    if (color != this->color())
        AbstractTool::setColor(color);
}

void BrushTool::setIntensity(double intensity) {
    if (intensity != this->intensity())
        AbstractTool::setIntensity(intensity);
}

void BrushTool::resetImpactData() {
    AbstractTool::resetImpactData();
    rt::Record& h = head();
    h.set(kUrl, url_);
    h.set(QStringLiteral("intensity"), intensity());
    h.set(QStringLiteral("color"), color());
    h.set(QStringLiteral("size"), size());
    h.set(kBr, br_);
    h.set(kBt, brush_transform_.deepCopy());
}

// Without the reset, the first stamp in mode 3 would turn towards the end of the previous stroke.
// A layer of another type leaves layer_ null, and stamp then draws nothing.
void BrushTool::startStroke(const Sample&) {
    previous_position_.reset();
    layer_ = std::dynamic_pointer_cast<layers::bitmaplayer::IBitmapLayer>(
        document()->layer(QStringLiteral("IBitmapLayer")));
}

void BrushTool::continueStroke(const Sample& sample) {
    const rt::Point pointer = sample.position;
    // The first sample stands in for its own predecessor, so its distance is 0 and mode 3 gives
    // step 0.
    stamp(pointer, rotationStep(br_, previous_position_.value_or(pointer), pointer));
    previous_position_ = pointer;
}

void BrushTool::stamp(rt::Point pointer, int rotation) {
    // Leaving before appendPoint keeps stamps that were not drawn out of the record.
    const auto stamp = requestRotation(url_, size(), intensity(), color(), rotation);
    if (!stamp || !layer_ || !layer_->bitmap())
        return;
    // Centres the stamp on the pointer: 30 pixels wide at x 100 starts at 85. The corner is what
    // gets recorded, so doToolAction uses it without halving again.
    const rt::Point corner{pointer.x - stamp->width() / 2.0, pointer.y - stamp->height() / 2.0};
    appendPoint({{QStringLiteral("p"), positionRecord(corner)},
                 {QStringLiteral("t"), utils::AppTimer::time()},
                 {QStringLiteral("r"), rotation}});
    layer_->bitmap()->copyPixels(*stamp, stamp->rect(), corner, true);
}

void BrushTool::destroy() {
    end();
}

// Updates the tool's own colour and intensity; doToolAction reads the head instead. setColor is
// virtual, so an eraser stays white here.
void BrushTool::prepareImpact(const rt::Record& point, layers::ILayer*, const rt::Record& head) {
    setColor(static_cast<unsigned>(gd(point, QStringLiteral("color"), &head).toNumber()));
    setIntensity(gd(point, QStringLiteral("intensity"), &head).toNumber());
}

bool BrushTool::doToolAction(const rt::Record& point, layers::ILayer* layer, const rt::Record& head) {
    auto* bitmapLayer = dynamic_cast<layers::bitmaplayer::IBitmapLayer*>(layer);
    if (!bitmapLayer || !bitmapLayer->bitmap())
        return true;
    const auto stamp = requestRotation(head.get(kUrl).toText(), head.get(QStringLiteral("size")).toNumber(),
                                       head.get(QStringLiteral("intensity")).toNumber(),
                                       static_cast<unsigned>(head.get(QStringLiteral("color")).toNumber()),
                                       point.get(QStringLiteral("r")).toInt());
    if (stamp)
        bitmapLayer->bitmap()->copyPixels(*stamp, stamp->rect(), positionOf(point), true);
    return true;
}

std::shared_ptr<rt::Raster> BrushTool::requestRotation(const QString& url, double size, double intensity,
                                                       unsigned color, int rotation) {
    // The order must match the fields of StampKey: size and intensity are both doubles, so
    // swapping them would still compile.
    return BrushCache::stamp({url, size, intensity, color, rotation});
}

std::shared_ptr<rt::Raster> BrushTool::getOriginalBrush(const QString& url) {
    return BrushCache::tip(url);
}

int BrushTool::rotationStep(int mode, rt::Point previous, rt::Point current) {
    // generateDouble stays below 1, so the result runs from 0 to 17.
    if (mode == kRandom)
        return static_cast<int>(std::floor(kSteps * QRandomGenerator::global()->generateDouble()));
    if (mode != kFollowStroke || rt::Point::distance(previous, current) <= kFollowDistance)
        return 0;
    const double degrees =
        std::atan2(current.y - previous.y, current.x - previous.x) * 180 / std::numbers::pi;
    // The angle lies between -180 and 180, so the rounded tenth can be negative; adding kSteps
    // first keeps the remainder in range. For example, -30 degrees gives -3, then 15.
    return (roundHalfUp(degrees / 10) + kSteps) % kSteps;
}

} // namespace velmora::tools::brushtool
