#pragma once

#include "runtime/core/Point.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <memory>
#include <vector>

namespace rt {
class Graphics;
}

namespace velmora::tools::materialtool::materials {

// A procedural material: turns the points of one stroke, in order, into vector lines in a drawing
// context. It draws no random numbers: every choice is getPseudoRandom of an expression in the
// point coordinates, the distances and the loop index, evaluated in 64-bit reals in the order
// written, so the same points always give the same lines, on any run and any machine.
//
// A stroke: strokeStart at its first point, then stroke at every point (the first one included).
// The line style in force when stroke is called draws the main segment of the materials that have
// one; their pattern lines use a style of their own.
class AbstractMaterial {
public:
    // A point of the stroke's history.
    struct Point {
        double x = 0;
        double y = 0;
    };

    // The material of that id ("web", "fur", "grid", "circles", "sketchy", "longfur"); any other
    // id, the empty one included, gives the web. It draws into context, which must outlive it.
    static std::unique_ptr<AbstractMaterial> create(const QString& source, rt::Graphics& context);
    virtual ~AbstractMaterial();
    AbstractMaterial(const AbstractMaterial&) = delete;
    AbstractMaterial& operator=(const AbstractMaterial&) = delete;

    // Sets the previous point.
    void strokeStart(double x, double y);
    // Draws for the point (x, y): lines of colour `color` and `size` wide (0 is one pixel) at an
    // opacity that is `intensity` divided by the material's own divisor.
    virtual void stroke(double x, double y, double intensity, unsigned color, double size) = 0;
    // Takes the point (x, y) as stroke does, drawing nothing: the points, the count and the previous
    // point end as stroke leaves them, so that a replay can resume inside a stroke from a raster
    // that holds its earlier points.
    virtual void strokeUndrawn(double x, double y) = 0;

    // |v mod pi| / 3, the remainder keeping the sign of v: 0 to about 1.0472. Equal to the library's
    // std::abs(std::fmod(v, pi)) / 3 for every v. Inline: a linking material calls it for every
    // earlier point in reach.
    static double getPseudoRandom(double v) {
        // |fmod(v, pi)| is the remainder of |v|, whose sign the library's remainder would carry.
        return remainderByPi(std::abs(v)) / 3;
    }

    // The material's id, as create takes it.
    virtual QString id() const = 0;
    // The points recorded so far, in order.
    const std::vector<Point>& points() const { return points_; }
    // The number of stroke calls that counted themselves.
    int count() const { return count_; }
    Point previous() const { return {prevMouseX_, prevMouseY_}; }

protected:
    explicit AbstractMaterial(rt::Graphics& context);

    rt::Graphics& context() { return context_; }
    // The main segment, from the previous point to (x, y), in the style in force.
    void drawMainSegment(double x, double y);
    void setPrevious(double x, double y);

    std::vector<Point> points_;
    int count_ = 0;

private:
    // Below this every quotient of a division by pi is a whole number a double holds exactly.
    static constexpr double kExactQuotients = 0x1p52;

    // fmod(a, pi) for a >= 0, in a few instructions instead of the library's bit-by-bit loop. A remainder
    // is always a representable number, so one fused multiply-add with the right quotient gives it
    // exactly. The quotient rounded from a / pi is never too small, as rounding keeps order and whole
    // numbers this small are exact, and at most one too large, which a negative remainder shows.
    static double remainderByPi(double a) {
        constexpr double pi = std::numbers::pi;
        if (!(a < kExactQuotients))
            return std::abs(std::fmod(a, pi));
        const double n = double(std::int64_t(a / pi));
        const double r = std::fma(-n, pi, a);
        return r < 0 ? std::fma(-(n - 1), pi, a) : r;
    }

    rt::Graphics& context_;
    double prevMouseX_ = 0;
    double prevMouseY_ = 0;
};

} // namespace velmora::tools::materialtool::materials
