#pragma once

#include <QRgb>

namespace rt {

// Per-channel multipliers and offsets: channel' = clamp(channel * multiplier + offset).
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    bool isIdentity() const { return *this == ColorTransform{}; }
    // Whether the transform only fades (alpha multiplier 0..1, nothing else): a painter's opacity
    // paints it without recolouring anything.
    bool isOpacity() const {
        ColorTransform rest = *this;
        rest.alphaMultiplier = 1;
        return rest.isIdentity() && alphaMultiplier >= 0 && alphaMultiplier <= 1;
    }
    // Multipliers 0 and offsets from 0xRRGGBB: everything painted takes that colour.
    void setColor(unsigned rgb);
    unsigned color() const;
    // this, then inner applied first: the transform of a child inside a transformed parent.
    void concat(const ColorTransform& inner);
    // Applies to an unpremultiplied pixel.
    QRgb apply(QRgb argb) const;
    bool operator==(const ColorTransform&) const = default;
};

} // namespace rt
