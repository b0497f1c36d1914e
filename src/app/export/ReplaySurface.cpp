/*
 * Passes a replay's requests on: layers come from the painting it was given and placed objects
 * from the owner, while the document's size is copied from the owner and scaled once, at
 * construction.
 */
#include "app/export/ReplaySurface.h"

#include "app/IVelmora.h"
#include "app/history/Painting.h"

namespace velmora::export_ {

ReplaySurface::ReplaySurface(IVelmora& owner, history::Painting& painting, double scale)
    : owner_(owner), painting_(painting), scale_(scale), document_(owner.documentSize()) {
    document_.width *= scale;
    document_.height *= scale;
}

std::shared_ptr<layers::ILayer> ReplaySurface::layer(const QString& type, bool doNotInsist) {
    return painting_.requestLayer(type, doNotInsist);
}

rt::DisplayObjectPtr ReplaySurface::placedObject(const rt::Record& data) {
    return owner_.createVectorObject(nullptr, data);
}

} // namespace velmora::export_
