/*
 * Registers the eraser as a tool class of its own and pins its colour to white, leaving all
 * drawing to BrushTool.
 */
#include "app/tools/erasertool/EraserTool.h"

namespace velmora::tools::erasertool {

ToolClass& EraserTool::type() {
    static ToolClass eraser(QStringLiteral("EraserTool"),
                            rt::Record{{QStringLiteral("class"), "eraser"},
                                       {QStringLiteral("size"), 0.7},
                                       {QStringLiteral("intensity"), 1}},
                            [](StoragePtr config, const rt::Record& custom) {
                                return std::make_shared<EraserTool>(config, custom);
                            },
                            {.resumesInside = true}, stampRanges());
    return eraser;
}

EraserTool::EraserTool(StoragePtr config, const rt::Record& custom) : BrushTool(type(), config, custom) {
    setColor(kWhite);
    // The brush's constructor filled the head before white was set, so it is filled again.
    resetImpactData();
}

void EraserTool::setColor(unsigned) {
    // Colours passed on by prepareImpact during a replay end up here too.
    BrushTool::setColor(kWhite);
}

} // namespace velmora::tools::erasertool
