#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/render/ChangeLog.h"
#include "runtime/render/CoverageFill.h"

#include <QPainterPathStroker>
#include <QSize>
#include <initializer_list>
#include <memory>
#include <vector>

namespace rt {

// A line that grows while it is drawn and costs what its newest segment costs, whatever its length.
// It shows the pixels Graphics paints for one polyline under a round-capped, round-joined line style
// (a translucent one does not darken where it crosses itself), because it keeps the same sum the
// fill of the whole outline makes:
//  1. per pixel, the signed area the stroke's outline covers (CoverageFill), unclamped;
//  2. the outline is made of pieces that each depend on one segment or two: caps, segments, joins.
//     A new point adds the stroke of the last three points and takes away that of the last two,
//     which swaps the old end cap for a join, a segment and a new cap; a line back at its first point
//     is a closed line, whose ends join instead of taking caps;
//  3. painting turns sums into coverage and colour where the frame repaints, drawn like an unsmoothed
//     raster of one pixel per local unit. Without antialiasing a fill inks the pixels whose centre
//     lies inside, so a second sum keeps the winding at each centre;
//  4. the node reports the area each point changed, so a repaint covers the last two segments only;
//  5. points wait until the line is next shown or measured, so a line drawn and dropped between two
//     frames (every line of a replay) costs nothing.
// Floating-point rounding can move a pixel by one level now and then. A width of 0, a one-pixel line
// in Graphics, shows as a line one unit wide.
class LiveStroke : public DisplayObject {
public:
    // A line of width local units, 0xRRGGBB at alpha.
    struct Style {
        double width = 0;
        unsigned color = 0;
        double alpha = 1;
    };
    // A line over 0..width x 0..height of its space (what reaches beyond is cut off), starting at (0, 0).
    static std::shared_ptr<LiveStroke> create(int width, int height, const Style& style);

    // Starts a new piece of line at the local point.
    void moveTo(double x, double y);
    // Adds a segment from the pen to the local point.
    void lineTo(double x, double y);

    void paintContent(QPainter& painter, const ColorTransform& color) const override;
    Rect contentBounds() const override;
    std::uint64_t contentRevision() const override;
    std::optional<QRegion> contentChangedSince(std::uint64_t revision) const override;

protected:
    LiveStroke(int width, int height, const Style& style);

private:
    struct Colouring {
        CoverageFill::Shades shades;
        bool aliased;
    };

    struct Step {
        QPointF point;
        bool draws;
    };

    void settle() const;
    QRect start(QPointF point);
    QRect extend(QPointF point);
    QRect add(std::initializer_list<QPointF> points, float weight);
    QRect addClosure(float weight);
    static QPointF awayFrom(QPointF point, QPointF beside);
    float* row(int y);
    QRect paintedArea(const QPainter& painter) const;
    void colourRow(int y, const QRect& area, const Colouring& colouring, quint32* to) const;

    Style style_;
    // The points added since the sums were last brought up to date, under the revision they gave.
    std::vector<Step> pending_;
    QPainterPathStroker stroker_;
    QSize size_;
    // Rows of signed areas and of windings at the pixel centres, made when the line first reaches
    // them.
    std::vector<std::unique_ptr<float[]>> rows_;
    // The piece of line as the stroker sees it: points equal to the one before do not count.
    QPointF start_, second_, before_, last_;
    int points_ = 1;
    bool closed_ = false;
    Rect bounds_;
    std::uint64_t revision_;
    ChangeLog changes_{revision_};
};

using LiveStrokePtr = std::shared_ptr<LiveStroke>;

} // namespace rt
