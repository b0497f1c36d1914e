#pragma once

#include "runtime/core/Point.h"
#include "runtime/core/Rect.h"

#include <QTransform>

namespace rt {

// An affine transform x' = a*x + c*y + tx, y' = b*x + d*y + ty. translate, scale, rotate and concat
// apply after the current transform, as the display runtime does.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix identity() { return {}; }
    void translate(double dx, double dy);
    void scale(double sx, double sy);
    void rotate(double radians);
    // this = this followed by m.
    void concat(const Matrix& m);
    // The inverse; a singular matrix has none and gives one that sends every point to (-tx, -ty).
    Matrix inverted() const;
    // False for a singular matrix (a scale of 0 on either axis, for one), which maps no point back.
    bool isInvertible() const;
    // Scale sx, sy, rotation in radians and translation, applied in that order.
    void createBox(double sx, double sy, double rotation = 0, double dx = 0, double dy = 0);
    Point transformPoint(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned bounds of the transformed rectangle.
    Rect transformRect(const Rect& r) const;
    bool isIdentity() const { return *this == Matrix{}; }
    bool operator==(const Matrix&) const = default;
    QTransform toQt() const { return QTransform(a, b, c, d, tx, ty); }
    static Matrix fromQt(const QTransform& t) { return {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()}; }
};

// First a, then b.
Matrix operator*(const Matrix& first, const Matrix& then);

} // namespace rt
