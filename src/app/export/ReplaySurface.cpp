#include "app/export/ReplaySurface.h"

#include "app/IVelmora.h"
#include "app/history/Painting.h"

namespace velmora::export_ {

std::shared_ptr<layers::ILayer> ReplaySurface::layer(const QString& type, bool doNotInsist) {
    return painting_.requestLayer(type, doNotInsist);
}

const rt::Rect& ReplaySurface::documentSize() const {
    return owner_.documentSize();
}

rt::DisplayObjectPtr ReplaySurface::placedObject(const rt::Record& data) {
    return owner_.createVectorObject(nullptr, data);
}

} // namespace velmora::export_
