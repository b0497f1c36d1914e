#pragma once

#include "app/layers/vectorlayer/IVectorLayer.h"
#include "app/layers/vectorlayer/VectorContext.h"
#include "runtime/display/Sprite.h"

#include <memory>
#include <vector>

namespace velmora::layers::vectorlayer {

class AbstractVectorObject;

// The layer of placed pictures, above the bitmap layer: its objects are its child nodes, in the
// order they were added, and its selection frames stand among them. The layer itself takes no
// pointer input; its objects take theirs.
class VectorLayer : public rt::Sprite, public IVectorLayer {
public:
    static inline const QString NAME = QStringLiteral("vector_layer");

    // A layer for owner; context reaches the objects built on it.
    static std::shared_ptr<VectorLayer> create(IVelmora& owner, VectorContext context);

    rt::EventDispatcher& events() override { return *this; }
    IVelmora& velmora() const override { return owner_; }
    rt::DisplayObjectPtr d_o() override { return sharedPtr(); }
    bool is_ok() const override { return active_; }
    // True unless comparedTo is a list equal to getLayerData().
    bool hasUpdates(const rt::Value& comparedTo) const override;
    // Destroys every object, silently.
    void clear() override;
    void destroy() override;

    // A list of the objects' records, bottom first.
    rt::Value getLayerData() const override;
    // Replaces the objects with ones built from the records, silently; records the controller
    // cannot build are skipped.
    void setLayerData(const rt::List& data) override;
    // Puts the object on top; an object of another kind than AbstractVectorObject is ignored.
    void addObject(std::shared_ptr<IVectorObject> object) override;

    // The objects on the layer, bottom first.
    std::vector<std::shared_ptr<AbstractVectorObject>> objects() const;
    const VectorContext& context() const { return context_; }

private:
    VectorLayer(IVelmora& owner, VectorContext context);

    IVelmora& owner_;
    VectorContext context_;
    bool active_ = true;
};

using VectorLayerPtr = std::shared_ptr<VectorLayer>;

} // namespace velmora::layers::vectorlayer
