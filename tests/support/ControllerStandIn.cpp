#include "support/ControllerStandIn.h"

#include "app/events/AdvancedEvent.h"
#include "app/tools/texttool/TextToolField.h"

namespace velmora::testing {

std::shared_ptr<ControllerStandIn> ControllerStandIn::create() {
    // The constructor is private, which std::make_shared could not reach, hence the plain new.
    return std::shared_ptr<ControllerStandIn>(new ControllerStandIn({}));
}

std::shared_ptr<ControllerStandIn> ControllerStandIn::painting(double width, double height) {
    auto owner = std::shared_ptr<ControllerStandIn>(new ControllerStandIn({0, 0, width, height}));
    owner->layer_ = layers::bitmaplayer::BitmapLayer::create(*owner);
    owner->painting_ = std::make_shared<history::Painting>();
    // The painting gets its layer before it becomes current, so nobody finds a current painting
    // without one.
    owner->painting_->setBitmapLayer(owner->layer_);
    history::Painting::makeCurrent(owner->painting_);
    return owner;
}

std::shared_ptr<layers::ILayer> ControllerStandIn::activeLayer() const {
    return serveLayer ? layer_ : nullptr;
}

std::shared_ptr<layers::ILayer> ControllerStandIn::requestLayer(const QString& type, bool) {
    return type == QStringLiteral("IBitmapLayer") ? activeLayer() : nullptr;
}

rt::DisplayObjectPtr ControllerStandIn::createVectorObject(layers::ILayer*, const rt::Record& data, bool) {
    if (!buildsTextFields || data.get("class").toText() != QLatin1String("TextToolField"))
        return nullptr;
    return tools::texttool::TextToolField::create(data);
}

void ControllerStandIn::setStageSize(const StageSize& size) {
    // Stored before the event goes out, so a listener calling size() reads the new value.
    size_ = size;
    dispatchEvent(events::AdvancedEvent(STAGE_RESIZE));
}

void ControllerStandIn::setDocumentSize(const rt::Rect& document) {
    document_ = document;
    dispatchEvent(events::AdvancedEvent(DOCUMENT_RESIZE));
}

} // namespace velmora::testing
