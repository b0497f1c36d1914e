#include "app/tools/materialtool/MaterialTool.h"

#include "app/tools/IDrawingSurface.h"
#include "app/utils/AppTimer.h"
#include "runtime/core/Matrix.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace velmora::tools::materialtool {

namespace {

const QString kM = QStringLiteral("m");
const QString kSize = QStringLiteral("size");
const QString kColor = QStringLiteral("color");
const QString kIntensity = QStringLiteral("intensity");

// The main segment is this many pixels wide per unit of the size option.
constexpr double kWidthPerSize = 10;

rt::Record pointRecord(rt::Point position, double time) {
    return {{QStringLiteral("p"), positionRecord(position)}, {QStringLiteral("t"), time}};
}

// A replayed head records the main segment's width; the options hold the size it came from, so a
// replay leaves the shared size as the user set it.
rt::Record optionsOf(const rt::Record& custom) {
    rt::Record options = custom;
    const double width = custom.get(kSize).toNumber();
    // A head width of 5 becomes the option 0.5, which resetImpactData multiplies back to 5. Zero,
    // NaN and infinity are passed on unconverted.
    if (std::isfinite(width) && width != 0)
        options.set(kSize, width / kWidthPerSize);
    return options;
}

} // namespace

ToolClass& MaterialTool::type() {
    static ToolClass material(
        QStringLiteral("MaterialTool"),
        rt::Record{{QStringLiteral("class"), "material"}, {kSize, 0.5}, {kIntensity, 1}},
        [](StoragePtr config, const rt::Record& custom) {
            return std::make_shared<MaterialTool>(config, custom);
        },
        {.resumesInside = true},
        {optionRange(kSize, [](double size) { return kWidthPerSize * size; }), optionRange(kIntensity)});
    return material;
}

MaterialTool::Style MaterialTool::styleOf(const rt::Record& point, const rt::Record& head) {
    return {gd(point, kSize, &head).toNumber(), static_cast<unsigned>(gd(point, kColor, &head).toNumber()),
            gd(point, kIntensity, &head).toNumber()};
}

MaterialTool::MaterialTool(StoragePtr config, const rt::Record& custom)
    : AbstractTool(type(), optionsOf(custom), QStringLiteral("IBitmapLayer")), config_(std::move(config)) {
    resetImpactData();
}

MaterialTool::~MaterialTool() {
    dropSurface();
}

void MaterialTool::resetImpactData() {
    AbstractTool::resetImpactData();
    writeLineStyle(kWidthPerSize * size());
}

void MaterialTool::startStroke(const Sample& first) {
    layer_ = document()->layer(QStringLiteral("IBitmapLayer"));
    if (const auto material = document()->materialId())
        head().set(kM, *material);
    previous_position_.reset();
    rt::Record point = pointRecord(first.position, utils::AppTimer::time());
    prepareImpact(point, layer_.get(), impactData().front());
    appendPoint(std::move(point));
    doToolAction(impactData().back(), layer_.get(), impactData().front());
}

void MaterialTool::continueStroke(const Sample& sample) {
    const rt::Point p = sample.position;
    const double time = utils::AppTimer::time();
    if (!previous_position_) {
        drawPoint(p, time);
    } else {
        const rt::Point q = *previous_position_;
        const double n = std::floor(rt::Point::distance(q, p));
        const double step = std::max(n / kSamplesPerMove, 1.0);
        // Less than a pixel draws nothing; p is drawn as the start of the next movement.
        for (double i = 0; i < n; i += step)
            drawPoint({q.x + i * ((p.x - q.x) / n), q.y + i * ((p.y - q.y) / n)}, time);
    }
    previous_position_ = p;
}

void MaterialTool::drawPoint(rt::Point position, double time) {
    rt::Record point = pointRecord(position, time);
    doToolAction(point, layer_.get(), impactData().front());
    appendPoint(std::move(point));
}

void MaterialTool::finishStroke() {
    finalizeImpact(impactData().back(), layer_.get(), impactData().front());
}

void MaterialTool::destroy() {
    end();
    dropSurface();
}

bool MaterialTool::applyImpact(const Impact& impact, IDrawingSurface* surface, layers::ILayer* layer,
                               const ImpactBounds& bounds) {
    replayed_ = &impact;
    const bool applied = AbstractTool::applyImpact(impact, surface, layer, bounds);
    replayed_ = nullptr;
    return applied;
}

void MaterialTool::prepareImpact(const rt::Record& point, layers::ILayer* layer, const rt::Record& head) {
    // A surface left over from before would otherwise stay attached to its layer once the pointer
    // is replaced.
    dropSurface();
    materialSprite_ = MaterialSpriteHolder::create();
    // The surface must exist first, because the material keeps a reference to its drawing context.
    material_ = materials::AbstractMaterial::create(gd(point, kM, &head).toText(), materialSprite_->g());
    const Style style = styleOf(point, head);
    const rt::Point p = positionOf(point);
    // Comes before the line style and the move, since catching up clears the drawing context.
    catchUp(point);
    materialSprite_->g().lineStyle(style.size, style.color, style.intensity / 2);
    materialSprite_->g().moveTo(p.x, p.y);
    // doToolAction hands the surface to the bitmap directly, so a layer whose node is no container
    // is simply skipped.
    if (layer)
        if (auto* node = dynamic_cast<rt::DisplayObjectContainer*>(layer->d_o().get()))
            node->addChild(materialSprite_);
}

// The records of the replayed impact before point; none live and at the impact's first point.
std::span<const rt::Record> MaterialTool::pointsBefore(const rt::Record& point) const {
    if (!replayed_ || replayed_->size() < 2)
        return {};
    // Record 0 is the head, so the points begin at 1. If the window starts at record 4, the result
    // is records 1 to 3.
    const rt::Record* first = replayed_->data() + 1;
    const rt::Record* end = replayed_->data() + replayed_->size();
    // The point may lie outside the impact, and std::less orders unrelated pointers where the
    // built-in comparison promises nothing.
    const std::less<const rt::Record*> before;
    if (!before(first, &point) || !before(&point, end))
        return {};
    return {first, &point};
}

// A replay window that begins inside the stroke (after a snapshot that holds the stroke's first
// part) gives the material the points before it, undrawn, so that it links with them as the live
// stroke did; none of their lines is computed.
void MaterialTool::catchUp(const rt::Record& point) {
    const auto before = pointsBefore(point);
    const rt::Point start = positionOf(before.empty() ? point : before.front());
    material_->strokeStart(start.x, start.y);
    for (const rt::Record& earlier : before) {
        const rt::Point p = positionOf(earlier);
        material_->strokeUndrawn(p.x, p.y);
    }
}

bool MaterialTool::doToolAction(const rt::Record& point, layers::ILayer* layer, const rt::Record& head) {
    if (!material_)
        return true;
    const Style style = styleOf(point, head);
    rt::Graphics& g = materialSprite_->g();
    g.lineStyle(style.size, style.color, style.intensity / 2);
    const rt::Point p = positionOf(point);
    material_->stroke(p.x, p.y, style.intensity / 2, style.color, 0);
    if (!document())
        return true;
    auto* bitmapLayer = dynamic_cast<layers::bitmaplayer::IBitmapLayer*>(layer);
    rt::Matrix placement;
    placement.scale(document()->rasterScale(), document()->rasterScale());
    if (bitmapLayer && bitmapLayer->bitmap())
        bitmapLayer->bitmap()->draw(*materialSprite_, placement, {}, std::nullopt, true);
    g.clear();
    return true;
}

void MaterialTool::finalizeImpact(const rt::Record&, layers::ILayer*, const rt::Record&) {
    dropSurface();
}

void MaterialTool::cancelImpact() {
    AbstractTool::cancelImpact();
    dropSurface();
}

// The material draws into the surface, so the two go together.
void MaterialTool::dropSurface() {
    material_.reset();
    if (!materialSprite_)
        return;
    // The parent shares ownership of the surface, so releasing our pointer alone would leave it on
    // the layer.
    if (rt::DisplayObjectContainer* parent = materialSprite_->parent())
        parent->removeChild(materialSprite_);
    materialSprite_.reset();
}

} // namespace velmora::tools::materialtool
