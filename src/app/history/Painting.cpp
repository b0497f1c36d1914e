/*
 * Keeps track of which painting is current and gives tools their layer and options on it. The
 * current painting is held weakly, so its owner decides how long it lives; only the standby is
 * owned here. Layers are checked with is_ok when asked for, and a bitmap request may change the
 * active layer.
 */
#include "app/history/Painting.h"

#include "app/layers/bitmaplayer/IBitmapLayer.h"
#include "app/layers/vectorlayer/IVectorLayer.h"
#include "app/tools/ToolClass.h"

namespace velmora::history {

Painting::Painting()
    : snapshotFiles_(std::make_shared<SnapshotFiles>()), timeMachine_(*this, snapshotFiles_), journal_(*this) {}

Painting::~Painting() = default;

Painting& Painting::current() {
    if (const auto painting = current_.lock())
        return *painting;
    // The static pointer is the standby's only lasting owner, as current_ is weak.
    standby_ = std::make_shared<Painting>();
    current_ = standby_;
    return *standby_;
}

void Painting::makeCurrent(const std::shared_ptr<Painting>& painting) {
    current_ = painting;
    // Making the standby itself current must not destroy it.
    if (painting != standby_)
        standby_.reset();
}

std::shared_ptr<Painting> Painting::swapCurrent(const std::shared_ptr<Painting>& painting) {
    // Null when no painting was alive; otherwise the caller now shares ownership.
    auto previous = current_.lock();
    current_ = painting;
    return previous;
}

void Painting::setBitmapLayer(std::shared_ptr<layers::bitmaplayer::IBitmapLayer> layer) {
    bitmapLayer_ = std::move(layer);
}

void Painting::setVectorLayer(std::shared_ptr<layers::vectorlayer::IVectorLayer> layer) {
    vectorLayer_ = std::move(layer);
}

std::shared_ptr<layers::ILayer> Painting::activeLayer() const {
    // A layer out of service is hidden, not forgotten: it returns once is_ok holds again.
    return activeLayer_ && activeLayer_->is_ok() ? activeLayer_ : nullptr;
}

std::shared_ptr<layers::ILayer> Painting::requestLayer(const QString& type, bool doNotInsist) {
    // Placed pictures live on their own layer, which never becomes the layer tools paint into.
    if (type == QLatin1String("IVectorLayer"))
        return vectorLayer_ && vectorLayer_->is_ok() ? vectorLayer_ : nullptr;
    if (type != QLatin1String("IBitmapLayer"))
        return nullptr;
    if (auto active = activeLayer(); std::dynamic_pointer_cast<layers::bitmaplayer::IBitmapLayer>(active))
        return active;
    // With doNotInsist the call is a pure lookup and leaves activeLayer_ alone.
    if (doNotInsist || !bitmapLayer_)
        return nullptr;
    activeLayer_ = bitmapLayer_;
    return activeLayer_;
}

rt::Record& Painting::toolOptions(const tools::ToolClass& toolClass) {
    const auto [options, added] = toolOptions_.try_emplace(&toolClass);
    // Defaults are filled in on the first request only, so later calls keep changed options.
    if (added)
        options->second = toolClass.defaults();
    return options->second;
}

void Painting::resetToolOptions() {
    for (auto& [toolClass, options] : toolOptions_)
        options = toolClass->defaults();
}

} // namespace velmora::history
