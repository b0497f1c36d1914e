#pragma once

#include "app/tools/brushtool/BrushTool.h"
#include "app/tools/erasertool/IEraserTool.h"

namespace velmora::tools::erasertool {

// A brush whose colour is always white: on the opaque white canvas it paints the picture away, and
// with an intensity below 1 it only lightens. Live drawing and replay are the brush's.
class EraserTool : public brushtool::BrushTool, public virtual IEraserTool {
public:
    static constexpr unsigned kWhite = 0xFFFFFF;

    // The class of the eraser: kind "eraser", size 0.7, intensity 1, draws into "IBitmapLayer".
    static ToolClass& type();

    // As the brush's; the colour is white afterwards.
    EraserTool(StoragePtr config, const rt::Record& custom);

    rt::Value eraser() const override { return {}; }
    // Whatever is asked, the colour becomes white.
    void setColor(unsigned color) override;
};

} // namespace velmora::tools::erasertool
