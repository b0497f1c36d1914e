/*
 * A pair of doubles used both as a position and as a vector, with plain arithmetic and Qt
 * conversions.
 */
#pragma once

#include <QPointF>
#include <cmath>

namespace rt {

struct Point {
    double x = 0;
    double y = 0;

    // hypot avoids the overflow that squaring large coordinates could cause.
    double length() const { return std::hypot(x, y); }
    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    Point operator*(double k) const { return {x * k, y * k}; }
    bool operator==(const Point&) const = default;
    static double distance(Point a, Point b) { return (a - b).length(); }
    QPointF toQt() const { return {x, y}; }
    static Point fromQt(QPointF p) { return {p.x(), p.y()}; }
};

} // namespace rt
