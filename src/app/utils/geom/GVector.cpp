/*
 * Does in-place arithmetic on three doubles and eases one vector towards another. moveTo() treats
 * the axes independently through easeComponent(), which gets the length of a long step from
 * stepTowards() and closes a short gap itself. NaN is replaced in the constructor only, not in the
 * arithmetic or in direct writes to the public fields.
 */
#include "app/utils/geom/GVector.h"

#include "runtime/core/Value.h"

#include <cassert>
#include <cmath>

namespace velmora::utils::geom {

namespace {

double numberOrZero(double v) {
    return std::isnan(v) ? 0 : v;
}

// Rounds away from zero, so that a far component always moves by at least one unit.
double stepTowards(double current, double goal, double divisor) {
    const double step = (goal - current) / divisor;
    return current + (step > 0 ? std::ceil(step) : std::floor(step));
}

// With divisor 5, a component going from 0 to 10 passes 2, 4, 6, 7, 8 and 9, then snaps to 10. The
// snap still returns true; the call after it returns false.
bool easeComponent(double& current, double goal, double divisor) {
    if (std::abs(goal - current) > 1) {
        current = stepTowards(current, goal, divisor);
        return true;
    }
    if (current == goal)
        return false;
    current = goal;
    return true;
}

} // namespace

GVector::GVector(double x, double y, double z) : x(numberOrZero(x)), y(numberOrZero(y)), z(numberOrZero(z)) {}

double GVector::getDistance(const GVector& v) const {
    return std::sqrt((x - v.x) * (x - v.x) + (y - v.y) * (y - v.y) + (z - v.z) * (z - v.z));
}

GVector& GVector::add(const GVector& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}

GVector& GVector::subtract(const GVector& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}

GVector& GVector::multiplyByScalar(double k) {
    x *= k;
    y *= k;
    z *= k;
    return *this;
}

bool GVector::moveTo(const GVector& target, double divisor) {
    assert(divisor > 0);
    // Each result is stored first, since chaining the calls with || would skip the remaining axes
    // once one had moved.
    const bool movedX = easeComponent(x, target.x, divisor);
    const bool movedY = easeComponent(y, target.y, divisor);
    const bool movedZ = easeComponent(z, target.z, divisor);
    return movedX || movedY || movedZ;
}

QString GVector::toString() const {
    return QStringLiteral("[Vector: %1 %2 %3]")
        .arg(rt::Value(x).toText(), rt::Value(y).toText(), rt::Value(z).toText());
}

} // namespace velmora::utils::geom
