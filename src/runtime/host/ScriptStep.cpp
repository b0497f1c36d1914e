/*
 * Converts script words to numbers on request, giving nothing when a word is absent or does not
 * parse.
 */
#include "runtime/host/ScriptStep.h"

#include <cmath>

namespace rt {

std::optional<double> ScriptStep::number(qsizetype index) const {
    if (index < 0 || index >= arguments.size())
        return std::nullopt;
    bool ok = false;
    const double value = arguments[index].toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ScriptStep::integer(qsizetype index) const {
    if (index < 0 || index >= arguments.size())
        return std::nullopt;
    bool ok = false;
    const int value = arguments[index].toInt(&ok);
    // "1.5" and values beyond int end here.
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace rt
