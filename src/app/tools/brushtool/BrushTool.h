#pragma once

#include "app/layers/bitmaplayer/IBitmapLayer.h"
#include "app/tools/AbstractTool.h"
#include "app/tools/brushtool/IBrushTool.h"
#include "runtime/render/Raster.h"

#include <memory>
#include <optional>

namespace velmora::tools::brushtool {

// Paints by stamping a brush tip: one stamp where the press lands and one at every pointer position
// the runtime reports, with no spacing rule and no filling in between. Each stamp is the tip scaled
// by the size, turned by the rotation mode, coloured and faded by the intensity, and composited over
// the canvas, so overlapping stamps build up.
//
// A point of the impact records where the stamp's top-left corner went and its rotation step, so a
// replay covers exactly the live pixels, random steps included.
class BrushTool : public AbstractTool, public virtual IBrushTool {
public:
    // Rotation modes of a brush entry ("br").
    static constexpr int kFixed = 1;
    static constexpr int kRandom = 2;
    static constexpr int kFollowStroke = 3;
    static constexpr int kSteps = 18;
    // Moves this short or shorter keep a mode-3 stamp unturned.
    static constexpr double kFollowDistance = 10;

    // The class of the brush: kind "brush", size 0.7, intensity 1, draws into "IBitmapLayer".
    static ToolClass& type();

    // The tip and mode come from custom (a replayed head) first, then from the brush entry. The tip
    // is read before the constructor returns, so the tool is ready at once.
    BrushTool(StoragePtr config, const rt::Record& custom);
    ~BrushTool() override;

    rt::Value brush() const override { return {}; }
    const rt::Record& brushTransform() const override { return brush_transform_; }
    // Colour and intensity are stored (and written to the shared options) only when they change.
    void setColor(unsigned color) override;
    void setIntensity(double intensity) override;
    void destroy() override;

    // The cached stamp for the five values, made on first request; null when none can be made.
    static std::shared_ptr<rt::Raster> requestRotation(const QString& url, double size, double intensity,
                                                       unsigned color, int rotation);
    // The tip raster at url through the tip cache; null when it cannot be read.
    static std::shared_ptr<rt::Raster> getOriginalBrush(const QString& url);
    // The rotation step of a live stamp at current, after one at previous.
    static int rotationStep(int mode, rt::Point previous, rt::Point current);

protected:
    // The ranges of a stamping tool's records: size and intensity options, a rotation step.
    static FieldRanges stampRanges();
    // For the eraser: a brush of another class.
    BrushTool(ToolClass& toolClass, StoragePtr config, const rt::Record& custom);

    void resetImpactData() override;
    LiveInput liveInput() const override { return LiveInput::Stroke; }
    void startStroke(const Sample& first) override;
    void continueStroke(const Sample& sample) override;
    void prepareImpact(const rt::Record& point, layers::ILayer* layer, const rt::Record& head) override;
    bool doToolAction(const rt::Record& point, layers::ILayer* layer, const rt::Record& head) override;
    bool holdsRasterUpdates() const override { return true; }

private:
    void stamp(rt::Point pointer, int rotation);

    QString url_;
    int br_ = kFixed;
    rt::Record brush_transform_;
    std::shared_ptr<layers::bitmaplayer::IBitmapLayer> layer_;
    std::optional<rt::Point> previous_position_;
};

} // namespace velmora::tools::brushtool
