#pragma once

#include "app/layers/bitmaplayer/IBitmapLayer.h"
#include "app/tools/AbstractTool.h"
#include "app/tools/materialtool/IMaterialTool.h"
#include "app/tools/materialtool/MaterialSpriteHolder.h"
#include "app/tools/materialtool/materials/AbstractMaterial.h"

#include <memory>
#include <optional>
#include <span>

namespace velmora::tools::materialtool {

// Paints with a procedural material. Every sample goes to the material, whose vector output enters
// the raster at once: the material draws into a surface on the layer, the surface is drawn into the
// raster, antialiased, and emptied again.
//
// Live stroke: the press takes the first point, and at once the movement handler a second at the
// same place; the stroke then takes the moves of its own touch (or of the pointer). Each movement from q to
// p adds points at whole-pixel distances from q towards p, one per pixel for short moves and five evenly
// spread for moves of five pixels or more, all with one clock reading; p itself becomes the q of the next
// movement, so the last position before the release is never drawn. Every point drawn is recorded, so a
// replay feeds the material the same points in the same order and draws the same lines.
//
// Head record: `intensity`, `color`, `size` (10 x the size option: the main segment's width in
// pixels) and `m`, the material id the surface had chosen when the stroke began.
class MaterialTool : public AbstractTool, public virtual IMaterialTool {
public:
    // Five samples at most per movement.
    static constexpr double kSamplesPerMove = 5;

    // The class of the material tool: kind "material", size 0.5, intensity 1, draws into
    // "IBitmapLayer".
    static ToolClass& type();

    // The material entry is kept but not drawn from: the id is read from the surface at the
    // stroke's start. A replayed head's size, ten times an option value, counts as that option.
    MaterialTool(StoragePtr config, const rt::Record& custom);
    ~MaterialTool() override;

    bool applyImpact(const Impact& impact, IDrawingSurface* surface, layers::ILayer* layer,
                     const ImpactBounds& bounds) override;
    void cancelImpact() override;
    void destroy() override;

    // The drawing surface of the stroke; null outside one.
    const MaterialSpriteHolderPtr& materialSprite() const { return materialSprite_; }
    // The material of the stroke; null outside one.
    const materials::AbstractMaterial* material() const { return material_.get(); }
    // The configuration entry the tool was made with.
    const StoragePtr& materialEntry() const { return config_; }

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
    // What a point is drawn with: the recorded width, colour and intensity.
    struct Style {
        double size = 0;
        unsigned color = 0;
        double intensity = 0;
    };
    static Style styleOf(const rt::Record& point, const rt::Record& head);

    void drawPoint(rt::Point position, double time);
    std::span<const rt::Record> pointsBefore(const rt::Record& point) const;
    void catchUp(const rt::Record& point);
    void dropSurface();

    StoragePtr config_;
    MaterialSpriteHolderPtr materialSprite_;
    std::unique_ptr<materials::AbstractMaterial> material_;
    std::optional<rt::Point> previous_position_;
    std::shared_ptr<layers::ILayer> layer_;
    // The impact being replayed, during applyImpact only.
    const Impact* replayed_ = nullptr;
};

} // namespace velmora::tools::materialtool
