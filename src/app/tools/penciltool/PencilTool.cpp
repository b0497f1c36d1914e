/*
 * Draws a line in an overlay and puts it into the layer's bitmap when the stroke ends. The stroke
 * methods turn samples into point records and hand them to prepareImpact, doToolAction and
 * finalizeImpact, with the first impact record as head. The overlay is the state these three
 * share: prepareImpact makes it, and finishing, cancelling or destroying drops it.
 */
#include "app/tools/penciltool/PencilTool.h"

#include "app/layers/bitmaplayer/IBitmapLayer.h"
#include "app/tools/IDrawingSurface.h"
#include "app/utils/AppTimer.h"

namespace velmora::tools::penciltool {

namespace {

const QString kSize = QStringLiteral("size");
const QString kColor = QStringLiteral("color");
const QString kIntensity = QStringLiteral("intensity");

} // namespace

ToolClass& PencilTool::type() {
    static ToolClass pencil(QStringLiteral("PencilTool"),
                            rt::Record{{QStringLiteral("class"), "pencil"}, {kSize, 0.5}, {kIntensity, 1}},
                            [](StoragePtr config, const rt::Record& custom) {
                                return std::make_shared<PencilTool>(config, custom);
                            },
                            {.replaysFromFirstTime = true}, {optionRange(kSize), optionRange(kIntensity)});
    return pencil;
}

double PencilTool::lineWidth(double size) {
    // The default size of 0.5 gives 34.155, and the width reaches zero at 0.005.
    return 69 * (size - 0.005);
}

PencilTool::PencilTool(StoragePtr, const rt::Record& custom)
    : AbstractTool(type(), custom, QStringLiteral("IBitmapLayer")) {
    // During construction this call runs the version of this class, even for an object of a
    // derived one.
    resetImpactData();
}

PencilTool::~PencilTool() {
    dropOverlay();
}

void PencilTool::resetImpactData() {
    AbstractTool::resetImpactData();
    writeLineStyle(size());
}

void PencilTool::startStroke(const Sample& first) {
    // Kept for the whole stroke, so later samples and the final rasterising go to the same layer.
    layer_ = document()->layer(QStringLiteral("IBitmapLayer"));
    rt::Record point = pointRecord(first.position);
    // The impact data must already hold its head record here, and the point is used before
    // appendPoint because it is moved away there.
    prepareImpact(point, layer_.get(), impactData().front());
    appendPoint(std::move(point));
}

void PencilTool::continueStroke(const Sample& sample) {
    rt::Record point = pointRecord(sample.position);
    doToolAction(point, layer_.get(), impactData().front());
    appendPoint(std::move(point));
}

rt::Record PencilTool::pointRecord(rt::Point position) const {
    return {{QStringLiteral("p"), positionRecord(position)}, {QStringLiteral("t"), utils::AppTimer::time()}};
}

void PencilTool::finishStroke() {
    finalizeImpact(impactData().back(), layer_.get(), impactData().front());
}

void PencilTool::prepareImpact(const rt::Record& point, layers::ILayer* layer, const rt::Record& head) {
    // A line still unfinished is discarded, not rasterised.
    dropOverlay();
    pencilSprite_ = PencilSpriteHolder::create(document()->documentSize(),
                                               {lineWidth(gd(point, kSize, &head).toNumber()),
                                                static_cast<unsigned>(gd(point, kColor, &head).toNumber()),
                                                gd(point, kIntensity, &head).toNumber()});
    const rt::Point p = positionOf(point);
    pencilSprite_->moveTo(p.x, p.y);
    // Gives a stroke of a single point a segment to show. The line goes on from there: a start at
    // (10, 20) makes the next segment leave from (11, 20).
    pencilSprite_->lineTo(p.x + 1, p.y);
    // Without a container to join, the overlay stays off the display tree but still collects the
    // line for finalizeImpact.
    if (layer)
        if (auto* node = dynamic_cast<rt::DisplayObjectContainer*>(layer->d_o().get()))
            node->addChild(pencilSprite_);
}

bool PencilTool::doToolAction(const rt::Record& point, layers::ILayer*, const rt::Record&) {
    // No overlay means that prepareImpact has not run, or that the line has already ended.
    if (!pencilSprite_)
        return false;
    const rt::Point p = positionOf(point);
    pencilSprite_->lineTo(p.x, p.y);
    return true;
}

void PencilTool::finalizeImpact(const rt::Record&, layers::ILayer* layer, const rt::Record&) {
    if (!pencilSprite_)
        return;
    auto* bitmapLayer = dynamic_cast<layers::bitmaplayer::IBitmapLayer*>(layer);
    // Without a bitmap the line is lost, yet the overlay is still dropped.
    if (bitmapLayer && bitmapLayer->bitmap())
        pencilSprite_->rasterise(*bitmapLayer->bitmap());
    dropOverlay();
}

void PencilTool::cancelImpact() {
    AbstractTool::cancelImpact();
    dropOverlay();
}

void PencilTool::destroy() {
    end();
    dropOverlay();
}

// Does nothing once the overlay is gone, so destroy and then the destructor may both call it.
void PencilTool::dropOverlay() {
    if (!pencilSprite_)
        return;
    if (rt::DisplayObjectContainer* parent = pencilSprite_->parent())
        parent->removeChild(pencilSprite_);
    // Removing the holder leaves its clip shape in the parent, so destroy must take that out
    // before the pointer is released.
    pencilSprite_->destroy();
    pencilSprite_.reset();
}

} // namespace velmora::tools::penciltool
