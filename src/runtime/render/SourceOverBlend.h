#pragma once

#include <QImage>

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
};

} // namespace rt
