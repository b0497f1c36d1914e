#pragma once

#include "runtime/core/ColorTransform.h"
#include "runtime/core/Matrix.h"
#include "runtime/core/Rect.h"

#include <QPainterPath>
#include <QRegion>
#include <optional>

class QPainter;

namespace rt {

class DisplayObject;

// Paints a display tree with QPainter onto any device (a raster, a window's backing store). The
// walk, node by node in paint order:
// 1. skip a node that is invisible, fully transparent or serving as another node's mask (the drawn
//    root is placed by the caller, so its own visibility, transform and colour do not count);
// 2. its world transform is its matrix followed by its parent's, its colour the parent's colour
//    concatenated with its own colour transform and alpha;
// 3. a mask narrows the clip to the mask's area, taken where the mask stands in the tree; a subtree
//    whose mask lies outside the painter's clip is skipped;
// 4. the node paints its own content, unless that lies wholly outside the painter's clip, then its
//    children paint on top, the last child last.
class Renderer {
public:
    // Paints root and its subtree; placement maps root's space to the painter's device space and
    // color stands in for root's own colour transform and alpha. Vector edges are antialiased
    // when antialias is set. The painter's clip is kept and narrowed by masks.
    static void render(QPainter& painter, const DisplayObject& root, const Matrix& placement,
                       const ColorTransform& color, bool antialias);
    // Whether vector edges are antialiased for node: by its stage's quality, high off the stage.
    static bool antialiasFor(const DisplayObject& node);
    // Whether color paints nothing: what it is applied to may be skipped.
    static bool transparent(const ColorTransform& color);
    // The device pixels content of local bounds drawn under world may touch, antialiased edges and
    // one-pixel lines included; empty for empty bounds.
    static QRect reach(const Rect& bounds, const Matrix& world);

private:
    Renderer(QPainter& painter, const DisplayObject& root, const Matrix& placement);
    void paintNode(const DisplayObject& node, const Matrix& world, const ColorTransform& color);
    void paintSubtree(const DisplayObject& node, const Matrix& world, const ColorTransform& color);
    // The area of mask and its subtree in device space.
    QPainterPath maskArea(const DisplayObject& mask) const;
    static bool hidden(const DisplayObject& node);
    bool outsideClip(const DisplayObject& node, const Matrix& world) const;
    // Saves the painter and narrows its clip to mask's area; false, saving nothing, when that area
    // lies outside the clip.
    bool clipTo(const DisplayObject& mask);

    QPainter& painter_;
    // From the space of the drawn root's topmost ancestor to the device, where masks are placed.
    Matrix treeToDevice_;
    // The painter's clip as the walk found it, in the space world transforms map to.
    std::optional<QRegion> clip_;
};

} // namespace rt
