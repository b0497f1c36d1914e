#pragma once

#include "runtime/core/Point.h"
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

// The position `p` {x, y} of a point record, in document pixels; (0, 0) when it has none.
inline rt::Point positionOf(const rt::Record& record) {
    const auto p = record.get(QStringLiteral("p")).record();
    return p ? rt::Point{p->get(QStringLiteral("x")).toNumber(), p->get(QStringLiteral("y")).toNumber()}
             : rt::Point{};
}

// A position as the value of a point record's `p`.
inline rt::Record positionRecord(rt::Point position) {
    return {{QStringLiteral("x"), position.x}, {QStringLiteral("y"), position.y}};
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
