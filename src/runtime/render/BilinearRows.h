#pragma once

#include <QRgb>
#include <vector>

namespace rt {

// The two passes of a bilinear resample of premultiplied pixels, at the widest instructions the
// processor has: a source row sampled at the device's columns, then two sampled rows mixed into a
// device row. Every pixel equals mix() of the same inputs, whatever width computed it, so a part
// resampled alone equals the same part of a whole resample.
class BilinearRows {
public:
    // Where each device column samples a row: two neighbours and the weight of the second, out of
    // 256, one entry per column; width is the source row's.
    struct Columns {
        std::vector<int> first, second, weight;
        int width = 0;
    };

    // Channels, two at a time: a weighs 256 - weight, b weighs weight.
    static QRgb mix(QRgb a, QRgb b, int weight) {
        const quint32 keep = quint32(256 - weight), take = quint32(weight);
        const quint32 redBlue = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * take) >> 8) & 0xFF00FFu;
        const quint32 alphaGreen =
            (((a >> 8) & 0xFF00FFu) * keep + ((b >> 8) & 0xFF00FFu) * take) & 0xFF00FF00u;
        return redBlue | alphaGreen;
    }

    // to[i] = mix(from[first[i]] | opaque, from[second[i]] | opaque, weight[i]) for every column.
    static void sampleRow(QRgb* to, const QRgb* from, const Columns& columns, QRgb opaque);
    // to[i] = mix(upper[i], lower[i], weight) for i below count.
    static void mixRows(QRgb* to, const QRgb* upper, const QRgb* lower, int weight, int count);
};

} // namespace rt
