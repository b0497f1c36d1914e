/*
 * Keeps placed objects as display children and turns them into a list of records and back. No
 * second list exists: each query walks the children and picks the objects out by type. Loading
 * clears the layer, lets the owner build a node from each record and adds the nodes in list order,
 * which is also the order of saving.
 */
#include "app/layers/vectorlayer/VectorLayer.h"

#include "app/IVelmora.h"
#include "app/layers/vectorlayer/AbstractVectorObject.h"

namespace velmora::layers::vectorlayer {

std::shared_ptr<VectorLayer> VectorLayer::create(IVelmora& owner, VectorContext context) {
    return std::shared_ptr<VectorLayer>(new VectorLayer(owner, std::move(context)));
}

VectorLayer::VectorLayer(IVelmora& owner, VectorContext context) : owner_(owner), context_(std::move(context)) {
    setName(NAME);
    setMouseEnabled(false);
}

// The result is a snapshot that shares ownership, so clear() can destroy objects while it loops,
// even as the child list shrinks.
std::vector<std::shared_ptr<AbstractVectorObject>> VectorLayer::objects() const {
    std::vector<std::shared_ptr<AbstractVectorObject>> found;
    for (int i = 0; i < numChildren(); ++i)
        if (auto object = std::dynamic_pointer_cast<AbstractVectorObject>(getChildAt(i)))
            found.push_back(std::move(object));
    return found;
}

bool VectorLayer::hasUpdates(const rt::Value& comparedTo) const {
    // Anything but a list, null included, counts as changed, even when the layer is empty.
    return !comparedTo.isList() || !(comparedTo == getLayerData());
}

void VectorLayer::clear() {
    for (const auto& object : objects())
        object->destroy(true);
}

void VectorLayer::destroy() {
    clear();
    removeFromParent();
    active_ = false;
}

rt::Value VectorLayer::getLayerData() const {
    rt::List records;
    // The deep copy keeps a returned list unchanged when an object's own record is edited later.
    for (const auto& object : objects())
        records.push_back(object->getData().deepCopy());
    return rt::Value(std::move(records));
}

void VectorLayer::setLayerData(const rt::List& data) {
    clear();
    for (const rt::Value& entry : data) {
        const auto record = entry.record();
        if (!record)
            continue;
        const auto node = owner_.createVectorObject(this, *record, true);
        if (auto object = std::dynamic_pointer_cast<AbstractVectorObject>(node))
            addObject(std::move(object));
    }
}

void VectorLayer::addObject(std::shared_ptr<IVectorObject> object) {
    if (auto node = std::dynamic_pointer_cast<AbstractVectorObject>(object))
        addChild(std::move(node));
}

} // namespace velmora::layers::vectorlayer
