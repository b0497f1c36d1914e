/*
 * Forwards what a tool asks of its surface to the controller behind owner_, keeping no state here,
 * so a request is answered from the controller as it stands at the time of the call.
 */
#include "app/controller/DrawingSurface.h"

#include "app/IVelmora.h"
#include "app/events/AdvancedEvent.h"
#include "app/events/EventNames.h"
#include "app/layers/ILayer.h"

namespace velmora::controller {

std::shared_ptr<layers::ILayer> DrawingSurface::layer(const QString& type, bool doNotInsist) {
    return owner_.requestLayer(type, doNotInsist);
}

const rt::Rect& DrawingSurface::documentSize() const {
    return owner_.documentSize();
}

std::optional<QString> DrawingSurface::materialId() {
    const auto material = owner_.activeMaterial();
    // Nullopt means no material is active, which a caller can tell apart from a material with an
    // empty id.
    if (!material)
        return std::nullopt;
    return material->getStorageAsString(QStringLiteral("id"));
}

rt::DisplayObjectPtr DrawingSurface::placedObject(const rt::Record& data) {
    return owner_.createVectorObject(nullptr, data);
}

void DrawingSurface::selectToolById(const QString& toolId) {
    owner_.selectToolById(toolId);
}

void DrawingSurface::raisePickedColor(unsigned color) {
    owner_.events().dispatchEvent(
        events::AdvancedEvent(events::EventNames::FORCE_COLOR, color, true));
}

} // namespace velmora::controller
