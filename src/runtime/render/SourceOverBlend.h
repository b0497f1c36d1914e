#pragma once

#include <QImage>
#include <algorithm>

namespace rt {

// Source-over compositing of premultiplied pictures without a painter.
//
// Opening a painter costs about 0.4 us, five times the blend of a small brush stamp, and a brush
// places one stamp per pointer sample. The blend is the raster engine's premultiplied source-over
// with the same rounding, so its pixels agree with the painter's; it runs eight pixels at a time
// where the processor has AVX2 (as the raster engine's own blend does), four otherwise.
class SourceOverBlend {
public:
    // Blends the part `from` of source over target with its top-left at `to`, both already cut to
    // their pictures. Answers false, touching nothing, when the formats call for a painter.
    static bool blend(QImage& target, const QImage& source, QRect from, QPoint to);
    // Whether the blends here write into a picture of target's format.
    static bool blendsOnto(const QImage& target) {
        return target.format() == QImage::Format_RGB32 ||
               target.format() == QImage::Format_ARGB32_Premultiplied;
    }
    // One premultiplied colour over one pixel, rounded as the raster engine rounds.
    static quint32 blendColor(quint32 to, quint32 color) { return color + byteMul(to, 255 - (color >> 24)); }
    // One premultiplied colour over count pixels, as blending a picture of that colour does: a
    // clear colour leaves them, an opaque one replaces them.
    static void blendColor(quint32* to, int count, quint32 color) {
        if (color >= 0xFF000000u) {
            std::fill_n(to, count, color);
        } else if (color != 0) {
            for (int i = 0; i < count; ++i)
                to[i] = blendColor(to[i], color);
        }
    }

    // Each byte of x times a / 255, rounded as the raster engine rounds.
    static quint32 byteMul(quint32 x, quint32 a) {
        quint32 t = (x & 0xff00ff) * a;
        t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
        x = ((x >> 8) & 0xff00ff) * a;
        x = (x + ((x >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
        return x | t;
    }
};

} // namespace rt
