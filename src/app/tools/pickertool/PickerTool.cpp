/*
 * Samples the active layer's bitmap around the pointer, on the press and on every move after it,
 * and announces the averaged colour through the document's events. It draws nothing and records no
 * points; picking_ tells whether moves count.
 */
#include "app/tools/pickertool/PickerTool.h"

#include "app/IVelmora.h"
#include "app/events/AdvancedEvent.h"
#include "app/layers/bitmaplayer/IBitmapLayer.h"
#include "app/utils/Utils.h"

#include <cmath>

namespace velmora::tools::pickertool {

ToolClass& PickerTool::type() {
    static ToolClass picker(QStringLiteral("PickerTool"),
                            rt::Record{{QStringLiteral("class"), "picker"},
                                       {QStringLiteral("size"), 0.5},
                                       {QStringLiteral("intensity"), 1}},
                            [](StoragePtr config, const rt::Record& custom) {
                                return std::make_shared<PickerTool>(config, custom);
                            });
    return picker;
}

PickerTool::PickerTool(StoragePtr, const rt::Record& custom) : AbstractTool(type(), custom, QString()) {}

PickerTool::~PickerTool() = default;

void PickerTool::initDrawing(IVelmora& document, const QString& touchName) {
    AbstractTool::initDrawing(document, touchName);
    if (picking_)
        return;
    picking_ = true;
    followInput([this] { onMove(); });
    onMove();
}

void PickerTool::onMove() {
    if (!picking_ || !document())
        return;
    // The active layer is looked up on every move, so a change of layer during the gesture takes
    // effect at once. A layer without a bitmap yields no event.
    const auto layer =
        std::dynamic_pointer_cast<layers::bitmaplayer::IBitmapLayer>(document()->activeLayer());
    if (!layer || !layer->bitmap())
        return;
    const unsigned color = sample(*layer->bitmap(), mousePointer());
    document()->events().dispatchEvent(events::AdvancedEvent(FORCE_COLOR, color, true));
}

unsigned PickerTool::sample(const rt::Raster& raster, rt::Point pointer) {
    // The block starts out white, so pixels the copy does not reach count as white in the average.
    rt::Raster block(kBlock, kBlock, false, 0xFFFFFFFFu);
    const double half = kBlock / 2;
    // The corner is rounded to a whole pixel, halves upward: 12.5 becomes 13 and -12.5 becomes
    // -12.
    const rt::Rect area{std::floor(pointer.x - half + 0.5), std::floor(pointer.y - half + 0.5), kBlock,
                        kBlock};
    block.copyPixels(raster, area, {0, 0});
    return utils::Utils::averageColor(block.image());
}

void PickerTool::stopDrawing() {
    if (!document())
        return;
    // With the flag cleared, onMove returns early until the next initDrawing.
    picking_ = false;
    stopFollowing();
}

void PickerTool::destroy() {
    stopDrawing();
}

} // namespace velmora::tools::pickertool
