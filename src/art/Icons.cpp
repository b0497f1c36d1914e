/*
 * Draws the interface's symbols as strokes and fills. Icons::draw makes a Pen for the place, size
 * and colour wanted, looks the kind up in kDrawers and hands the pen to the matching function,
 * which works in design units and leaves the scaling to the pen. The line style lives in the
 * Graphics and carries over from one shape to the next, so each drawer sets its stroke or fill
 * before it draws.
 */
#include "art/Icons.h"

#include <tuple>
#include <utility>

namespace art {

namespace {

constexpr double kDesign = 24;
constexpr double kStroke = 2.2;

// Draws in the 24-unit design square, mapped to the place and size asked for.
class Pen {
public:
    // k_ is the number of output units per design unit. With size 48 at (100, 50) it is 2, so the
    // design point (-8, 0) lands on (84, 50) and the normal 2.2 stroke becomes 4.4 wide.
    Pen(rt::Graphics& g, double x, double y, double size, unsigned color)
        : g_(g), x_(x), y_(y), k_(size / kDesign), color_(color) {}

    void stroke(double width = kStroke) { g_.lineStyle(width * k_, color_, 1); }
    void noStroke() { g_.lineStyle(); }
    void fill() { g_.beginFill(color_); }
    void endFill() { g_.endFill(); }
    void moveTo(double u, double v) { g_.moveTo(x(u), y(v)); }
    void lineTo(double u, double v) { g_.lineTo(x(u), y(v)); }
    void curveTo(double cu, double cv, double u, double v) { g_.curveTo(x(cu), y(cv), x(u), y(v)); }
    void circle(double u, double v, double r) { g_.drawCircle(x(u), y(v), r * k_); }
    void roundRect(double u, double v, double w, double h, double r) {
        // drawRoundRect takes the full width of a corner's ellipse, hence twice the radius.
        g_.drawRoundRect(x(u), y(v), w * k_, h * k_, 2 * r * k_);
    }
    // Moves to the first point and draws to the rest. A closed outline has to repeat its first
    // point, as nothing here closes a stroke.
    void line(std::initializer_list<std::pair<double, double>> points) {
        bool first = true;
        for (const auto& [u, v] : points) {
            first ? moveTo(u, v) : lineTo(u, v);
            first = false;
        }
    }
    // Turns the stroke off and leaves it off: a drawer that strokes after a polygon or an
    // arrowHead has to call stroke() again, as drawNavigate does. The corners need no repeat of
    // the first, since the fill closes the shape.
    void polygon(std::initializer_list<std::pair<double, double>> points) {
        noStroke();
        fill();
        line(points);
        endFill();
    }

private:
    double x(double u) const { return x_ + u * k_; }
    double y(double v) const { return y_ + v * k_; }

    rt::Graphics& g_;
    double x_, y_, k_;
    unsigned color_;
};

void arrowHead(Pen& p, double u, double v, double du, double dv) {
    // A small solid head pointing along (du, dv), a unit direction.
    const double w = 3.2, l = 4.2;
    // The tip lies l ahead of (u, v) and the base corners w to either side, found by turning the
    // direction a quarter. For (7, 0) pointing right that gives (11.2, 0), (7, 3.2) and (7, -3.2).
    p.polygon({{u + du * l, v + dv * l}, {u - dv * w, v + du * w}, {u + dv * w, v - du * w}});
}

void drawMove(Pen& p) {
    p.stroke();
    p.line({{-8, 0}, {8, 0}});
    p.line({{0, -8}, {0, 8}});
    arrowHead(p, 7, 0, 1, 0);
    arrowHead(p, -7, 0, -1, 0);
    arrowHead(p, 0, 7, 0, 1);
    arrowHead(p, 0, -7, 0, -1);
}

void drawPencil(Pen& p) {
    p.stroke();
    p.line({{-5, 9}, {-9, 9}, {-9, 5}, {5, -9}, {9, -5}, {-5, 9}});
    p.line({{2, -6}, {6, -2}});
    p.polygon({{-9, 9}, {-9, 6}, {-6, 9}});
}

void drawBrush(Pen& p) {
    p.stroke();
    p.line({{9, -9}, {-1, 2}});
    p.noStroke();
    p.fill();
    p.moveTo(-2, 0);
    p.curveTo(2, 3, 0, 6);
    p.curveTo(-4, 11, -10, 10);
    p.curveTo(-8, 7, -7, 4);
    p.curveTo(-5, -1, -2, 0);
    p.endFill();
}

void drawText(Pen& p) {
    p.stroke(2.6);
    p.line({{-8, -6}, {-8, -8}, {8, -8}, {8, -6}});
    p.line({{0, -8}, {0, 9}});
    p.stroke();
    p.line({{-3.5, 9}, {3.5, 9}});
}

void drawEraser(Pen& p) {
    p.stroke();
    p.line({{-2, 9}, {-7, 4}, {4, -7}, {10, -1}, {0, 9}, {-2, 9}});
    p.line({{-2, -1}, {4, 5}});
    p.line({{0, 9}, {10, 9}});
}

void drawPicker(Pen& p) {
    p.stroke();
    p.line({{3, -3}, {-7, 7}, {-8, 9}, {-9, 8}, {-7, 7}});
    p.line({{-1, -5}, {5, 1}});
    p.noStroke();
    p.fill();
    p.circle(6, -6, 4);
    p.endFill();
}

// A round swatch of grain: what the materials put on the canvas.
void drawMaterial(Pen& p) {
    p.stroke();
    p.circle(0, 0, 9);
    p.noStroke();
    p.fill();
    // The list's type is deduced from the first entry, so its 2.0 has to be a double: with a plain
    // 2 the other radii would be cut to whole numbers. The dots reach about 7.1 from the middle at
    // most, within the ring's inner edge at 7.9.
    for (const auto& [u, v, r] : {std::tuple{-3.5, -3.5, 2.0}, {3, -2.5, 1.6}, {-1, 3.5, 1.8}, {4.5, 3.5, 1.3},
                                  {-5.5, 2, 1.1}, {0.5, -6, 1.1}})
        p.circle(u, v, r);
    p.endFill();
}

void drawPlay(Pen& p) {
    p.polygon({{-6, -9}, {9, 0}, {-6, 9}});
}

void drawPause(Pen& p) {
    p.noStroke();
    p.fill();
    p.roundRect(-8, -9, 5.5, 18, 1.5);
    p.roundRect(2.5, -9, 5.5, 18, 1.5);
    p.endFill();
}

void drawHome(Pen& p) {
    p.noStroke();
    p.fill();
    p.roundRect(-9, -8, 3.5, 16, 1.2);
    p.endFill();
    p.polygon({{8, -8}, {-4, 0}, {8, 8}});
}

void drawNew(Pen& p) {
    p.stroke();
    p.line({{3, -9}, {-7, -9}, {-7, 9}, {7, 9}, {7, -5}, {3, -9}, {3, -5}, {7, -5}});
    p.line({{0, -1}, {0, 5}});
    p.line({{-3, 2}, {3, 2}});
}

void drawSave(Pen& p) {
    p.stroke();
    p.line({{0, -9}, {0, 3}});
    p.line({{-4.5, -1.5}, {0, 3}, {4.5, -1.5}});
    p.line({{-9, 3}, {-9, 9}, {9, 9}, {9, 3}});
}

// side is 1 or -1 and multiplies each horizontal coordinate, so one path serves both directions:
// the head's tip falls at x -10.7 for 1 and at 10.7 for -1.
void drawTurn(Pen& p, double side) {
    p.stroke();
    p.moveTo(-6 * side, -3);
    p.lineTo(3 * side, -3);
    p.curveTo(9 * side, -3, 9 * side, 3);
    p.curveTo(9 * side, 9, 3 * side, 9);
    p.lineTo(-3 * side, 9);
    arrowHead(p, -6.5 * side, -3, -side, 0);
}

void drawUndo(Pen& p) {
    drawTurn(p, 1);
}

void drawRedo(Pen& p) {
    drawTurn(p, -1);
}

void drawNavigate(Pen& p) {
    p.stroke();
    p.circle(0, 0, 9);
    p.noStroke();
    p.polygon({{0, -6.5}, {2.8, 0}, {-2.8, 0}});
    p.stroke(1.6);
    p.line({{-2.8, 0}, {0, 6.5}, {2.8, 0}});
}

void drawOptions(Pen& p) {
    p.stroke();
    p.line({{-8, -6}, {8, -6}});
    p.line({{-8, 0}, {8, 0}});
    p.line({{-8, 6}, {8, 6}});
}

void drawTools(Pen& p) {
    p.stroke(2.6);
    p.line({{-8, -6}, {0, 1}, {8, -6}});
    p.line({{-8, 2}, {0, 9}, {8, 2}});
}

void drawCamera(Pen& p) {
    p.stroke();
    p.roundRect(-10, -5, 20, 14, 3);
    p.line({{-4, -5}, {-2.5, -8.5}, {2.5, -8.5}, {4, -5}});
    p.circle(0, 2, 4);
    p.noStroke();
    p.fill();
    p.circle(6.5, -1.5, 1.2);
    p.endFill();
}

void drawPicture(Pen& p) {
    p.stroke();
    p.roundRect(-10, -8, 20, 16, 2.5);
    p.line({{-10, 6}, {-4, -0.5}, {1, 4.5}, {4, 1.5}, {10, 7}});
    p.noStroke();
    p.fill();
    p.circle(4.5, -3.5, 2);
    p.endFill();
}

void drawMore(Pen& p) {
    p.noStroke();
    p.fill();
    for (const double u : {-7.0, 0.0, 7.0})
        p.circle(u, 0, 2.1);
    p.endFill();
}

void drawShare(Pen& p) {
    p.stroke();
    p.line({{-6, -1}, {-9, -1}, {-9, 10}, {9, 10}, {9, -1}, {6, -1}});
    p.line({{0, 4}, {0, -9}});
    arrowHead(p, 0, -8, 0, -1);
}

// A cloud with an arrow going up into it.
void drawPublish(Pen& p) {
    p.stroke();
    // The cloud's outline stays open at its foot between x -5 and 5, where the arrow's shaft
    // passes through.
    p.moveTo(-5, 7);
    p.curveTo(-11, 7, -11, 1);
    p.curveTo(-11, -4, -5, -4);
    p.curveTo(-3, -10, 3, -9);
    p.curveTo(9, -8, 8, -2);
    p.curveTo(12, -1, 11, 3);
    p.curveTo(10, 7, 5, 7);
    p.line({{0, 10}, {0, 0}});
    arrowHead(p, 0, -0.5, 0, -1);
}

using Drawer = void (*)(Pen&);

// One row for each Kind. A new kind needs a row here as well as a drawer; without it Icons::draw
// adds no shape and reports nothing.
constexpr std::pair<Icons::Kind, Drawer> kDrawers[] = {
    {Icons::Kind::Move, &drawMove},       {Icons::Kind::Pencil, &drawPencil},
    {Icons::Kind::Brush, &drawBrush},     {Icons::Kind::Text, &drawText},
    {Icons::Kind::Eraser, &drawEraser},   {Icons::Kind::Picker, &drawPicker},
    {Icons::Kind::Material, &drawMaterial},
    {Icons::Kind::Play, &drawPlay},       {Icons::Kind::Pause, &drawPause},
    {Icons::Kind::Home, &drawHome},       {Icons::Kind::New, &drawNew},
    {Icons::Kind::Save, &drawSave},       {Icons::Kind::Undo, &drawUndo},
    {Icons::Kind::Redo, &drawRedo},       {Icons::Kind::Navigate, &drawNavigate},
    {Icons::Kind::Options, &drawOptions}, {Icons::Kind::Tools, &drawTools},
    {Icons::Kind::Camera, &drawCamera},   {Icons::Kind::Picture, &drawPicture},
    {Icons::Kind::More, &drawMore},       {Icons::Kind::Share, &drawShare},
    {Icons::Kind::Publish, &drawPublish},
};

} // namespace

void Icons::draw(rt::Graphics& g, Kind kind, double x, double y, double size, unsigned color) {
    Pen pen(g, x, y, size, color);
    for (const auto& [k, drawer] : kDrawers)
        if (k == kind)
            drawer(pen);
    // Without this reset the caller's next shapes in the same Graphics would be outlined with the
    // symbol's stroke.
    g.lineStyle();
}

} // namespace art
