/*
 * A rectangle held as origin and size, with the right and bottom edges derived on demand, so
 * moving x or y moves the whole rectangle.
 */
#pragma once

#include "runtime/core/Point.h"

#include <QRectF>

namespace rt {

// x, y, width, height; a rectangle with no area is empty and vanishes from unions.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    // A negative size counts as empty too.
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // The right and bottom edges are outside, so a point on the border shared by two adjacent
    // rectangles belongs to one only.
    bool contains(double px, double py) const { return px >= x && px < right() && py >= y && py < bottom(); }
    bool contains(Point p) const { return contains(p.x, p.y); }
    Rect united(const Rect& o) const;
    Rect intersected(const Rect& o) const;
    bool operator==(const Rect&) const = default;
    QRectF toQt() const { return {x, y, width, height}; }
    static Rect fromQt(const QRectF& r) { return {r.x(), r.y(), r.width(), r.height()}; }
};

} // namespace rt
