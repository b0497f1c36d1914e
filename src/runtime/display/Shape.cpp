/*
 * Hands painting to the node's own Graphics; create() is the public way in.
 */
#include "runtime/display/Shape.h"

namespace rt {

std::shared_ptr<Shape> Shape::create() {
    return std::shared_ptr<Shape>(new Shape());
}

void Shape::paintContent(QPainter& painter, const ColorTransform& color) const {
    graphics_.paint(painter, color);
}

} // namespace rt
