#pragma once

#include "runtime/core/ColorTransform.h"
#include "runtime/core/Point.h"
#include "runtime/core/Rect.h"
#include "runtime/core/SceneRevision.h"
#include "runtime/render/PaintCache.h"

#include <QColor>
#include <QPainterPath>
#include <optional>
#include <variant>
#include <vector>

class QPainter;

namespace rt {

enum class CapsStyle { None, Round, Square };
enum class JointStyle { Round, Bevel, Miter };

// A width of 0 is a cosmetic line: one device pixel at any scale.
struct LineStyle {
    double width = 0;
    unsigned color = 0;
    double alpha = 1;
    CapsStyle caps = CapsStyle::Round;
    JointStyle joints = JointStyle::Round;
    double miterLimit = 3;
};

struct FillStyle {
    unsigned color = 0;
    double alpha = 1;
};

// The vector drawing context of a Shape or Sprite: a list of filled and stroked paths painted in
// the order they were begun. Everything drawn under one line style, up to the next lineStyle or
// beginFill, is one path painted as one area, so a translucent line does not darken where it crosses
// itself or another line of that run; cosmetic lines (width 0) are the exception, stroked one after
// another (see HairlineStroke). A fill lies under the strokes drawn while it is open. Fills use the
// even-odd rule.
class Graphics {
public:
    // Removes everything drawn and the current styles; the pen returns to (0, 0).
    void clear();
    // Strokes what follows with this style; a NaN width ends stroking.
    void lineStyle(double width, unsigned color = 0, double alpha = 1, CapsStyle caps = CapsStyle::Round,
                   JointStyle joints = JointStyle::Round, double miterLimit = 3);
    // Ends stroking: what follows is not outlined.
    void lineStyle();
    // Fills what follows, up to endFill or the next beginFill, with 0xRRGGBB at alpha.
    void beginFill(unsigned color, double alpha = 1);
    void endFill();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    // A quadratic curve through the control point to the anchor.
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);
    void drawRect(double x, double y, double width, double height);
    // Corners are ellipses of ellipseWidth by ellipseHeight; a negative ellipseHeight means ellipseWidth.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = -1);

    // Local bounds of everything drawn, strokes included; empty when nothing is drawn.
    Rect bounds() const;
    // Changes with every change of the drawing.
    std::uint64_t revision() const { return revision_; }
    // Whether the local point lies inside a fill or within half the line width of a stroke.
    bool hitTest(Point local) const;
    // The local area everything drawn covers, for masks: fills and stroke outlines.
    QPainterPath area() const;
    // Paints onto a painter already set to the owner's transform and clip; color applies to every
    // pen and brush colour, its alpha multiplier included. Content painted unchanged frame after
    // frame is kept as a picture (see PaintCache).
    void paint(QPainter& painter, const ColorTransform& color) const;
    // Whether nothing visible was drawn since construction or clear.
    bool empty() const;
    // The colour a style of 0xRRGGBB at alpha paints in under transform.
    static QColor styleColor(unsigned rgb, double alpha, const ColorTransform& transform);

private:
    struct Part {
        QPainterPath path;
        std::variant<FillStyle, LineStyle> style;
        // The area a stroke covers, made on first use and dropped when the path grows.
        mutable std::optional<QPainterPath> outline;
    };

    static const QPainterPath& outline(const Part& part, const LineStyle& style);
    static QRectF partBounds(const Part& part, const LineStyle& style);
    static QRectF partBounds(const Part& part, const FillStyle& style);
    static QPainterPath partArea(const Part& part, const LineStyle& style);
    static QPainterPath partArea(const Part& part, const FillStyle& style);
    static bool partHit(const Part& part, const LineStyle& style, QPointF p);
    static bool partHit(const Part& part, const FillStyle& style, QPointF p);
    static void paintPart(QPainter& painter, const Part& part, const FillStyle& style,
                          const ColorTransform& transform);
    static void paintPart(QPainter& painter, const Part& part, const LineStyle& style,
                          const ColorTransform& transform);

    void changed();
    void paintParts(QPainter& painter, const ColorTransform& color) const;
    void endStroke();
    void startStroke();
    bool restyleBlankStroke();
    void addClosed(const QPainterPath& shape);
    QPainterPath* fillPath();
    QPainterPath* strokePath();
    void dropIfBlank(std::optional<std::size_t>& index);

    std::vector<Part> parts_;
    std::optional<LineStyle> line_;
    std::optional<std::size_t> fillIndex_;
    std::optional<std::size_t> strokeIndex_;
    QPointF pen_;
    mutable std::optional<Rect> bounds_;
    std::uint64_t revision_ = SceneRevision::bump();
    mutable PaintCache cache_;
};

} // namespace rt
