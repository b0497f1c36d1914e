/*
 * Paints the sprite's own drawing through Graphics; paintContent does not visit the children.
 */
#include "runtime/display/Sprite.h"

namespace rt {

std::shared_ptr<Sprite> Sprite::create() {
    return std::shared_ptr<Sprite>(new Sprite());
}

void Sprite::paintContent(QPainter& painter, const ColorTransform& color) const {
    graphics_.paint(painter, color);
}

} // namespace rt
