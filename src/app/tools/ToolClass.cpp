/*
 * Ties a tool class's fixed description to its changeable options. Name, kind, factory, traits and
 * ranges stay in the object, while the options record lives in the current painting, so
 * optionsHolder asks for it anew at every call.
 */
#include "app/tools/ToolClass.h"

#include "app/history/Painting.h"

#include <algorithm>

namespace velmora::tools {

// kind_ reads defaults_, not the parameter moved from just before, so defaults_ must stay declared
// ahead of kind_.
ToolClass::ToolClass(QString name, rt::Record defaults, Factory factory, ToolTraits traits, FieldRanges ranges)
    : name_(std::move(name)), defaults_(std::move(defaults)), kind_(defaults_.get(QStringLiteral("class")).toText()),
      factory_(std::move(factory)), traits_(traits), ranges_(std::move(ranges)) {}

// A class built later at the same address must not find these options.
ToolClass::~ToolClass() {
    if (history::Painting* painting = history::Painting::existing())
        painting->forgetToolOptions(*this);
}

rt::Record& ToolClass::optionsHolder() {
    return history::Painting::current().toolOptions(*this);
}

const rt::Record& ToolClass::optionsHolder() const {
    return history::Painting::current().toolOptions(*this);
}

bool ToolClass::holdsInRange(const rt::Record& record) const {
    return std::all_of(ranges_.begin(), ranges_.end(), [&record](const FieldRange& range) {
        // Both ends count as in range; NaN fails the comparisons, and a value that is not a number
        // is refused.
        const rt::Value value = record.get(range.name);
        return value.isNone() || (value.isNumber() && value.toNumber() >= range.min && value.toNumber() <= range.max);
    });
}

// Fields that writers added and defaults_ lacks go too.
void ToolClass::resetOptions() {
    optionsHolder() = defaults_;
}

std::shared_ptr<ITool> ToolClass::create(StoragePtr config, const rt::Record& custom) const {
    return factory_(std::move(config), custom);
}

void ToolClass::resetAllOptions() {
    history::Painting::current().resetToolOptions();
}

} // namespace velmora::tools
