/*
 * Turns the position of a press or move into one averaged colour and hands it to the document. The
 * layer is looked up once at the press and reused for every sample until the release, so changing
 * layers in mid-pick has no effect on it.
 */
#include "app/tools/pickertool/PickerTool.h"

#include "app/tools/IDrawingSurface.h"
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

// The active layer only: a pick never makes the bitmap layer active.
void PickerTool::startStroke(const Sample&) {
    layer_ = std::dynamic_pointer_cast<layers::bitmaplayer::IBitmapLayer>(
        document()->layer(QStringLiteral("IBitmapLayer"), true));
}

void PickerTool::continueStroke(const Sample& pointer) {
    // When the active layer is not a bitmap layer the cast leaves layer_ null, and the whole pick
    // passes without raising a colour.
    if (!layer_ || !layer_->bitmap())
        return;
    document()->raisePickedColor(sample(*layer_->bitmap(), pointer.position));
}

void PickerTool::releaseStroke() {
    layer_.reset();
}

unsigned PickerTool::sample(const rt::Raster& raster, rt::Point pointer) {
    rt::Raster block(kBlock, kBlock, false, 0xFFFFFFFFu);
    // The division is between integers, so half is 3. A pointer at x 10.5 gives floor(8.0) = 8, a
    // block over 8 to 14 with 11 in the middle.
    const double half = kBlock / 2;
    const rt::Rect area{std::floor(pointer.x - half + 0.5), std::floor(pointer.y - half + 0.5), kBlock,
                        kBlock};
    block.copyPixels(raster, area, {0, 0});
    return utils::Utils::averageColor(block.image());
}

void PickerTool::destroy() {
    end();
    layer_.reset();
}

} // namespace velmora::tools::pickertool
