#pragma once

#include "app/tools/AbstractTool.h"
#include "app/tools/penciltool/IPencilTool.h"
#include "app/tools/penciltool/PencilSpriteHolder.h"

#include <memory>

namespace velmora::tools::penciltool {

// Draws a plain polyline through every position the finger passes, straight segments between
// samples, with a width from the size and an opacity from the intensity. The line stays an overlay
// on the layer while it grows (see PencilSpriteHolder) and enters the raster in one drawing at its
// last point, so a translucent line does not darken where it crosses itself.
//
// Live stroke: the press takes the first point (a segment of one pixel, so a press alone leaves
// a round dot as wide as the line) and at once a second at the same place; every move of the
// tool's own touch (or of the mouse) adds one; the release rasterises and hands the impact over.
// Replay always starts at the impact's first time: the first point of a window prepares a new
// overlay, the window reaching the last point rasterises it.
class PencilTool : public AbstractTool, public virtual IPencilTool {
public:
    // The class of the pencil: kind "pencil", size 0.5, intensity 1, draws into "IBitmapLayer".
    static ToolClass& type();
    // The line width in pixels for a size option: 0 (one pixel) at 0.005, 68.655 at 1.
    static double lineWidth(double size);

    // The brush entry is not used.
    PencilTool(StoragePtr config, const rt::Record& custom);
    ~PencilTool() override;

    void cancelImpact() override;
    void destroy() override;

    // The overlay of the line being drawn; null when none is shown.
    const PencilSpriteHolderPtr& pencilSprite() const { return pencilSprite_; }

protected:
    void resetImpactData() override;
    LiveInput liveInput() const override { return LiveInput::Stroke; }
    void startStroke(const Sample& first) override;
    void continueStroke(const Sample& sample) override;
    void finishStroke() override;
    void prepareImpact(const rt::Record& point, layers::ILayer* layer, const rt::Record& head) override;
    bool doToolAction(const rt::Record& point, layers::ILayer* layer, const rt::Record& head) override;
    void finalizeImpact(const rt::Record& point, layers::ILayer* layer, const rt::Record& head) override;

private:
    rt::Record pointRecord(rt::Point position) const;
    void dropOverlay();

    PencilSpriteHolderPtr pencilSprite_;
    std::shared_ptr<layers::ILayer> layer_;
};

} // namespace velmora::tools::penciltool
