/*
 * Turns one press, drag and release into a picture object on the vector layer. startStroke creates
 * the object and keeps it in object_, continueStroke resizes it, and releaseStroke settles the
 * frame, starts the source selection and switches to the selection tool. An empty object_ makes
 * the later two steps do nothing.
 */
#include "app/tools/imagetool/ImageTool.h"

#include "app/layers/vectorlayer/IVectorLayer.h"
#include "app/layers/vectorlayer/ImageSprite.h"
#include "app/tools/IDrawingSurface.h"

#include <QRandomGenerator>
#include <cmath>
#include <memory>

namespace velmora::tools::imagetool {

using layers::vectorlayer::ImageSprite;

ToolClass& ImageTool::type() {
    static ToolClass image(QStringLiteral("ImageTool"),
                           rt::Record{{QStringLiteral("class"), "image"},
                                      {QStringLiteral("size"), 0.5},
                                      {QStringLiteral("intensity"), 1}},
                           [](StoragePtr config, const rt::Record& custom) {
                               return std::make_shared<ImageTool>(config, custom);
                           });
    return image;
}

ImageTool::ImageTool(StoragePtr, const rt::Record& custom)
    : AbstractTool(type(), custom, QStringLiteral("IVectorLayer")) {}

void ImageTool::startStroke(const Sample& sample) {
    // Nothing clears placing_ again, so each tool instance tries to place a picture only once,
    // even if that attempt fails.
    if (placing_ || !document())
        return;
    placing_ = true;
    const auto layer =
        std::dynamic_pointer_cast<layers::vectorlayer::IVectorLayer>(document()->layer(layerType()));
    const rt::Record data{{QStringLiteral("class"), ImageSprite::CLASS},
                          {QStringLiteral("uid"),
                           QStringLiteral("_") + QString::number(QRandomGenerator::global()->generateDouble())}};
    auto object = std::dynamic_pointer_cast<ImageSprite>(document()->placedObject(data));
    if (!layer || !object)
        return;
    layer->addObject(object);
    object->setPosition(sample.position);
    press_ = sample.position;
    // Set last, so a missing layer or object leaves object_ null.
    object_ = std::move(object);
}

void ImageTool::continueStroke(const Sample& sample) {
    if (!object_)
        return;
    // Only the drag's extent counts: from (200, 150) to (120, 180) gives 80 by 30.
    frame_ = {0, 0, std::abs(sample.position.x - press_.x), std::abs(sample.position.y - press_.y)};
    object_->setSize(frame_);
}

void ImageTool::releaseStroke() {
    // Moving out empties object_, so a second release returns early.
    const auto object = std::move(object_);
    if (!object)
        return;
    // Both sides must be short: a frame of 4 by 200 is kept as drawn.
    if (frame_.width < kMinFrame && frame_.height < kMinFrame) {
        const rt::Rect& whole = document()->documentSize();
        object->setSize({0, 0, whole.width, whole.height});
        object->setPosition({0, 0});
    }
    object->initiateSourceSelection();
    document()->selectToolById(QStringLiteral("selection"));
}

} // namespace velmora::tools::imagetool
