#pragma once

#include "runtime/core/Record.h"

#include <optional>
#include <vector>

namespace velmora::tools {

// A stroke as recorded: element 0 is the head record (`h`, `t`, `impact`, `url`, `id` and the
// tool's own settings), the rest are point records in the order they were taken, each with its
// clock reading `t`. Times never decrease along an impact.
using Impact = std::vector<rt::Record>;

// The clock reading `t` of a head or point record.
inline double timeOf(const rt::Record& record) {
    return record.get(QStringLiteral("t")).toNumber();
}

// A window of time to redraw, both ends inclusive.
struct ImpactBounds {
    double start = 0;
    double finish = 0;
};

// The window a tool applied last; both ends absent before the first application.
struct AppliedBounds {
    std::optional<double> start;
    std::optional<double> finish;
};

} // namespace velmora::tools
