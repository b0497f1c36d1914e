#pragma once

#include <QString>

namespace velmora::utils::geom {

// A three-component vector of reals. The arithmetic changes the vector in place and returns it, so
// calls chain: v.add(a).multiplyByScalar(2).
class GVector {
public:
    // A component given as NaN (not a number) stays 0.
    explicit GVector(double x = 0, double y = 0, double z = 0);

    GVector clone() const { return *this; }
    // Euclidean distance in three dimensions.
    double getDistance(const GVector& v) const;
    GVector& add(const GVector& v);
    GVector& subtract(const GVector& v);
    GVector& multiplyByScalar(double k);
    // One easing step towards target: each component moves by 1/divisor of the way, at least one
    // whole unit, and snaps once within 1. Returns whether any component changed.
    bool moveTo(const GVector& target, double divisor = 5);
    // "[Vector: x y z]".
    QString toString() const;
    bool operator==(const GVector&) const = default;

    double x = 0;
    double y = 0;
    double z = 0;
};

} // namespace velmora::utils::geom
