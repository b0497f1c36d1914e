#pragma once

#include "runtime/core/ColorTransform.h"
#include "runtime/core/Rect.h"

#include <QImage>
#include <QTransform>
#include <functional>

class QPainter;

namespace rt {

// A picture of vector content as last painted, so that a still interface piece costs one blit per
// frame instead of a rasterisation. The picture is made only when the same content is painted a
// second time in a row under the same transform (up to whole-pixel moves), colour and antialiasing;
// content that changes or moves by fractions of a pixel is painted directly, as one-off drawing is.
class PaintCache {
public:
    // Paints content (whose local bounds are bounds) onto painter, through the picture when it holds.
    void paint(QPainter& painter, const ColorTransform& color, const Rect& bounds,
               const std::function<void(QPainter&)>& content);
    // Forgets the picture; call whenever the content changes.
    void reset();

private:
    struct Key {
        QTransform transform; // the painter's transform less its whole-pixel translation
        ColorTransform color;
        bool antialias = false;
        bool operator==(const Key&) const = default;
    };

    void build(const Key& key, const Rect& bounds, const std::function<void(QPainter&)>& content);

    Key key_;
    int repeats_ = 0;
    bool fresh_ = true;
    QImage picture_;
    QPoint offset_;
};

} // namespace rt
