/*
 * Each tool class enters itself in a shared registry on construction and leaves it on destruction,
 * which lets resetAllOptions() reach them all.
 */
#include "app/tools/ToolClass.h"

#include <algorithm>
#include <vector>

namespace velmora::tools {

namespace {

// Built on first use, the list exists before any tool class registers, whatever the order of
// static initialisation.
std::vector<ToolClass*>& registry() {
    static std::vector<ToolClass*> classes;
    return classes;
}

} // namespace

ToolClass::ToolClass(QString name, rt::Record defaults, Factory factory, ToolTraits traits)
    : name_(std::move(name)), defaults_(std::move(defaults)), options_(defaults_),
      factory_(std::move(factory)), traits_(traits) {
    registry().push_back(this);
}

ToolClass::~ToolClass() {
    std::erase(registry(), this);
}

QString ToolClass::kind() const {
    // Read from the defaults, so writes to the shared options cannot change the kind.
    return defaults_.get(QStringLiteral("class")).toText();
}

std::shared_ptr<ITool> ToolClass::create(StoragePtr config, const rt::Record& custom) const {
    return factory_(std::move(config), custom);
}

void ToolClass::resetAllOptions() {
    for (ToolClass* toolClass : registry())
        toolClass->resetOptions();
}

} // namespace velmora::tools
