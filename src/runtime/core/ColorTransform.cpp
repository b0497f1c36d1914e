/*
 * Recolours pixels and nests transforms by a multiplier and an offset for each channel.
 */
#include "runtime/core/ColorTransform.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
int channel(int value, double multiplier, double offset) {
    // Rounds to nearest before clamping: 255 * 0.5 + 0 gives 128, and 200 * 1 + 100 gives 255.
    return std::clamp(static_cast<int>(std::lround(value * multiplier + offset)), 0, 255);
}
} // namespace

void ColorTransform::setColor(unsigned rgb) {
    // The alpha terms are left alone, so a fade already set survives the recolouring.
    redMultiplier = greenMultiplier = blueMultiplier = 0;
    redOffset = (rgb >> 16) & 0xFF;
    greenOffset = (rgb >> 8) & 0xFF;
    blueOffset = rgb & 0xFF;
}

unsigned ColorTransform::color() const {
    // Reads the offsets alone, whatever the multipliers are; an offset of 300 reads as 255.
    return (unsigned(channel(0, 0, redOffset)) << 16) | (unsigned(channel(0, 0, greenOffset)) << 8) |
           unsigned(channel(0, 0, blueOffset));
}

void ColorTransform::concat(const ColorTransform& inner) {
    // Offsets go first because they need this transform's multipliers before the product replaces
    // them: multiplier 0.5 and offset 10 over an inner offset of 20 give 10 + 20 * 0.5 = 20.
    redOffset += inner.redOffset * redMultiplier;
    greenOffset += inner.greenOffset * greenMultiplier;
    blueOffset += inner.blueOffset * blueMultiplier;
    alphaOffset += inner.alphaOffset * alphaMultiplier;
    redMultiplier *= inner.redMultiplier;
    greenMultiplier *= inner.greenMultiplier;
    blueMultiplier *= inner.blueMultiplier;
    alphaMultiplier *= inner.alphaMultiplier;
}

QRgb ColorTransform::apply(QRgb p) const {
    return qRgba(channel(qRed(p), redMultiplier, redOffset), channel(qGreen(p), greenMultiplier, greenOffset),
                 channel(qBlue(p), blueMultiplier, blueOffset),
                 channel(qAlpha(p), alphaMultiplier, alphaOffset));
}

} // namespace rt
