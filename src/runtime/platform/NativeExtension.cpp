/*
 * Maps extension ids to factories; create runs the matching factory on each call and shares no
 * contexts itself.
 */
#include "runtime/platform/NativeExtension.h"

#include <map>

namespace rt {

namespace {

std::map<QString, NativeExtension::Factory>& registry() {
    static std::map<QString, NativeExtension::Factory> factories;
    return factories;
}

} // namespace

std::shared_ptr<NativeExtension> NativeExtension::create(const QString& id, const QString& contextType) {
    const auto found = registry().find(id);
    return found == registry().end() ? nullptr : found->second(contextType);
}

void NativeExtension::registerExtension(const QString& id, Factory factory) {
    // Erasing on a null factory keeps empty functions out of the map, since calling one in create
    // would throw.
    if (factory)
        registry()[id] = std::move(factory);
    else
        registry().erase(id);
}

} // namespace rt
