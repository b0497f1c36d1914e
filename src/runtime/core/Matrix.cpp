/*
 * Composes, inverts and applies affine transforms. The product operator carries scale, rotate and
 * concat, each putting the new step on its right so that it acts after the present transform.
 */
#include "runtime/core/Matrix.h"

#include <algorithm>
#include <cmath>

namespace rt {

Matrix operator*(const Matrix& m, const Matrix& n) {
    return {m.a * n.a + m.b * n.c, m.a * n.b + m.b * n.d,          m.c * n.a + m.d * n.c,
            m.c * n.b + m.d * n.d, m.tx * n.a + m.ty * n.c + n.tx, m.tx * n.b + m.ty * n.d + n.ty};
}

void Matrix::translate(double dx, double dy) {
    // The same as multiplying by a pure translation, which changes only tx and ty.
    tx += dx;
    ty += dy;
}

void Matrix::scale(double sx, double sy) {
    *this = *this * Matrix{sx, 0, 0, sy, 0, 0};
}

void Matrix::rotate(double radians) {
    double cs = std::cos(radians), sn = std::sin(radians);
    *this = *this * Matrix{cs, sn, -sn, cs, 0, 0};
}

void Matrix::concat(const Matrix& m) {
    *this = *this * m;
}

Matrix Matrix::inverted() const {
    double det = a * d - b * c;
    if (det == 0)
        return {0, 0, 0, 0, -tx, -ty};
    // Undoes the translation as well: a scale of 2 with tx 10 has det 4, so the inverse scales by
    // 0.5 with tx -20 / 4 = -5.
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

bool Matrix::isInvertible() const {
    const double det = a * d - b * c;
    // A determinant so small that its reciprocal overflows counts as singular too.
    return det != 0 && std::isfinite(1 / det);
}

void Matrix::createBox(double sx, double sy, double rotation, double dx, double dy) {
    *this = Matrix{};
    // Translation comes last so that dx and dy are neither scaled nor rotated.
    scale(sx, sy);
    rotate(rotation);
    translate(dx, dy);
}

Rect Matrix::transformRect(const Rect& r) const {
    // All four corners are needed, since a rotation or a negative scale can make any of them the
    // extreme one.
    Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}),
                  transformPoint({r.x, r.bottom()}), transformPoint({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const auto& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

} // namespace rt
