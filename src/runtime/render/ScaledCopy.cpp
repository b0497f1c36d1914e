/*
 * Draws a raster scaled onto an image device and, once a view repeats, keeps the scaled pixels for
 * later frames. A paint call first checks that the painter is plain enough, then compares the
 * raster, placement and device size with those of the previous call. A new combination is
 * resampled straight into a temporary image covering just the clipped area, while a repeated one
 * goes through a stored copy that is brought up to date before being drawn. Both ways share one
 * resampler, which works out its column and row taps first and then fills bands of rows that may
 * run in parallel.
 */
#include "runtime/render/ScaledCopy.h"

#include "runtime/render/BilinearRows.h"
#include "runtime/render/ParallelBands.h"
#include "runtime/render/Raster.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace rt {

namespace {

// The device pixels worth handing to another thread: below them, starting one costs more than it saves.
constexpr int kBandPixels = 256 * 1024;

// Where one device row or column samples the raster: two neighbours, the weight of the second out
// of 256, and how much of the device pixel the raster covers, out of 256.

struct Tap {
    int first = 0, second = 0, weight = 0, cover = 0;
};

// Maps the centre of a device pixel back to raster space. With scale 2, offset 0 and size 4,
// device pixel 3 has its centre at 3.5, or 1.75 in the raster. Without smoothing that picks pixel
// 1. With smoothing, subtracting the half pixel to a raster pixel's centre gives 1.25: pixels 1
// and 2, the second weighing 64 of 256.
Tap tapFor(int device, double scale, double offset, int size, bool smoothing) {
    const double centre = device + 0.5, start = offset, end = offset + size * scale;
    if (!smoothing) {
        const int nearest = std::clamp(int(std::floor((centre - offset) / scale)), 0, size - 1);
        return {nearest, nearest, 0, centre >= start && centre < end ? 256 : 0};
    }
    // The length of the device pixel that lies inside the raster's span: with the raster starting
    // at 0.25, device pixel 0 is covered by 0.75, giving a cover of 192.
    const double overlap =
        std::clamp(std::min(device + 1.0, end) - std::max(double(device), start), 0.0, 1.0);
    // Clamping repeats the border pixel past the outermost pixel centres, so both taps stay inside
    // the raster.
    const double at = std::clamp((centre - offset) / scale - 0.5, 0.0, size - 1.0);
    const int first = int(at);
    return {first, std::min(first + 1, size - 1), int(std::lround((at - first) * 256)),
            int(std::lround(overlap * 256))};
}

std::vector<Tap> tapsFor(int from, int count, double scale, double offset, int size, bool smoothing) {
    // An empty area can come with a negative count, which would turn into a huge size when cast.
    std::vector<Tap> taps(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        taps[std::size_t(i)] = tapFor(from + i, scale, offset, size, smoothing);
    return taps;
}

QRgb covered(QRgb pixel, int cover) {
    return cover >= 256 ? pixel : BilinearRows::mix(0, pixel, cover);
}

// Leaves the cover out: resample applies it after the two rows are mixed.
BilinearRows::Columns columnsOf(const std::vector<Tap>& taps, int width) {
    BilinearRows::Columns columns;
    columns.width = width;
    for (const Tap& tap : taps) {
        columns.first.push_back(tap.first);
        columns.second.push_back(tap.second);
        columns.weight.push_back(tap.weight);
    }
    return columns;
}

// The last two source rows sampled at the device's columns: going down the device, each source row
// is sampled once for the two or more device rows that mix it.
class SampledRows {
public:
    // Source and columns are held by reference, so both must outlive this object.
    SampledRows(const QImage& source, const BilinearRows::Columns& columns, QRgb opaque)
        : source_(source), columns_(columns), opaque_(opaque) {
        for (Slot& slot : slots_)
            slot.pixels.resize(columns.first.size());
    }

    // Source row `row` sampled, keeping `needed` sampled too.
    const QRgb* row(int row, int needed) {
        for (const Slot& slot : slots_)
            if (slot.row == row)
                return slot.pixels.data();
        // Overwrites the slot that does not hold needed, or the lower row when neither does. Going
        // from rows 1 and 2 to rows 2 and 3, row 2 is found in its slot and row 3 replaces row 1.
        // The pointer returned for the other row of the pair therefore stays valid.
        Slot& slot = slots_[0].row == needed || (slots_[1].row != needed && slots_[1].row < slots_[0].row)
                         ? slots_[1]
                         : slots_[0];
        slot.row = row;
        BilinearRows::sampleRow(slot.pixels.data(), reinterpret_cast<const QRgb*>(source_.constScanLine(row)),
                                columns_, opaque_);
        return slot.pixels.data();
    }

private:
    struct Slot {
        // Matches no source row, as those count from 0.
        int row = -1;
        std::vector<QRgb> pixels;
    };
    const QImage& source_;
    const BilinearRows::Columns& columns_;
    QRgb opaque_;
    Slot slots_[2];
};

} // namespace

bool ScaledCopy::paint(QPainter& painter, const Raster& raster, bool smoothing) {
    const std::optional<Placement> placement = placementFor(painter, smoothing);
    if (!placement || raster.disposed())
        return false;
    // The cast relies on placementFor having accepted image devices only.
    const Key key{&raster, *placement, static_cast<const QImage*>(painter.device())->size()};
    QRect wanted = coverage(raster, *placement, key.size);
    if (painter.hasClipping())
        wanted &= painter.deviceTransform().mapRect(painter.clipBoundingRect()).toAlignedRect();
    // The first paint with a new key leaves kept_ false, the second sets it, and later ones skip
    // this block. kept_ must be worked out before key_ is overwritten, or every key would look
    // repeated. Dropping the copy forces refresh to build it anew.
    if (key != key_ || !kept_) {
        kept_ = key == key_;
        key_ = key;
        copy_ = QImage();
    }
    if (!kept_) {
        QImage part(wanted.size(), QImage::Format_ARGB32_Premultiplied);
        resample(raster, *placement, wanted, part, wanted.topLeft());
        drawAtDevice(painter, part, wanted.topLeft(), part.rect());
        return true;
    }
    refresh(raster);
    // Must follow refresh, which sets area_. The copy's pixel (0, 0) is device pixel
    // area_.topLeft(), so with area_ starting at (10, 20), device pixel (15, 20) is read from (5,
    // 0).
    drawAtDevice(painter, copy_, wanted.topLeft(), wanted.translated(-area_.topLeft()));
    return true;
}

// Whole-pixel blits at scale 1 are left to the raster, which copies them already.
std::optional<ScaledCopy::Placement> ScaledCopy::placementFor(const QPainter& painter, bool smoothing) {
    const QTransform t = painter.deviceTransform();
    const bool plain = painter.device() && painter.device()->devType() == QInternal::Image &&
                       t.type() <= QTransform::TxScale && t.m11() > 0 && t.m22() > 0 &&
                       painter.opacity() == 1 &&
                       painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    const bool blit =
        t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
    if (!plain || blit)
        return std::nullopt;
    return Placement{t.m11(), t.m22(), t.dx(), t.dy(),
                     smoothing || painter.testRenderHint(QPainter::SmoothPixmapTransform)};
}

QRect ScaledCopy::coverage(const Raster& raster, const Placement& placement, const QSize& device) {
    const QRectF area(placement.dx, placement.dy, raster.width() * placement.scaleX,
                      raster.height() * placement.scaleY);
    // Rounds outward, so that edge pixels covered only in part are included: a span from 0.25 to
    // 4.75 gives columns 0 to 4.
    return area.toAlignedRect().intersected(QRect(QPoint(0, 0), device));
}

// The columns and rows the raster covers only partly are few, at the edges: they are weighed down
// after the mix.
void ScaledCopy::resample(const Raster& raster, const Placement& placement, const QRect& area, QImage& out,
                          QPoint origin) {
    const QImage& source = raster.image();
    const bool smooth = placement.smoothing;
    const std::vector<Tap> columns =
        tapsFor(area.left(), area.width(), placement.scaleX, placement.dx, source.width(), smooth);
    const std::vector<Tap> rows =
        tapsFor(area.top(), area.height(), placement.scaleY, placement.dy, source.height(), smooth);
    std::vector<int> partColumns;
    for (int x = 0; x < area.width(); ++x)
        if (columns[std::size_t(x)].cover < 256)
            partColumns.push_back(x);
    const BilinearRows::Columns sampling = columnsOf(columns, source.width());
    const QRgb opaque = raster.transparent() ? 0 : 0xFF000000u;
    // One detach before the bands share the pixels.
    uchar* const bits = out.bits() + qsizetype(area.top() - origin.y()) * out.bytesPerLine() +
                        qsizetype(area.left() - origin.x()) * 4;
    const qsizetype stride = out.bytesPerLine();
    // The pixel threshold becomes a number of rows: 256 for an area 1024 wide. Each band has its
    // own SampledRows, since that cache changes as it is read, and writes only its own rows.
    ParallelBands::run(area.height(), kBandPixels / std::max(area.width(), 1), [&](int first, int end) {
        SampledRows sampled(source, sampling, opaque);
        for (int y = first; y < end; ++y) {
            const Tap& row = rows[std::size_t(y)];
            auto* to = reinterpret_cast<QRgb*>(bits + y * stride);
            const QRgb* upper = sampled.row(row.first, row.second);
            BilinearRows::mixRows(to, upper, sampled.row(row.second, row.first), row.weight, area.width());
            // Column and row cover multiply: a corner pixel half covered both ways gets (128 * 128
            // + 128) >> 8 = 64, a quarter. In a fully covered row only the columns in partColumns
            // need this.
            if (row.cover < 256) {
                for (int x = 0; x < area.width(); ++x)
                    to[x] = covered(to[x], (columns[std::size_t(x)].cover * row.cover + 128) >> 8);
                continue;
            }
            for (int x : partColumns)
                to[x] = covered(to[x], (columns[std::size_t(x)].cover * 256 + 128) >> 8);
        }
    });
}

void ScaledCopy::refresh(const Raster& raster) {
    if (raster.revision() == revision_ && !copy_.isNull())
        return;
    // Without a list of changes, or without a copy to patch, the whole covered area is resampled.
    // The changes are asked for before revision_ moves on, as they are counted from the revision
    // the copy shows.
    const std::optional<QRegion> changes = copy_.isNull() ? std::nullopt : raster.changedSince(revision_);
    revision_ = raster.revision();
    const Placement& placement = key_.placement;
    if (!changes) {
        area_ = coverage(raster, placement, key_.size);
        copy_ = QImage(area_.size(), QImage::Format_ARGB32_Premultiplied);
        resample(raster, placement, area_, copy_, area_.topLeft());
        return;
    }
    // A changed raster pixel reaches the device pixels sampling it and its neighbours.
    for (const QRect& changed : *changes) {
        const QRectF spread(changed.adjusted(-1, -1, 1, 1));
        const QRectF onDevice(spread.x() * placement.scaleX + placement.dx,
                              spread.y() * placement.scaleY + placement.dy, spread.width() * placement.scaleX,
                              spread.height() * placement.scaleY);
        // At scale 2 and offset 0, a change in raster column 10 spreads to columns 9 to 11, device
        // columns 18 to 23, widened here to 17 to 24. The cut to area_ keeps the writes inside the
        // copy.
        resample(raster, placement, onDevice.toAlignedRect().adjusted(-1, -1, 1, 1).intersected(area_), copy_,
                 area_.topLeft());
    }
}

void ScaledCopy::drawAtDevice(QPainter& painter, const QImage& image, QPoint at, const QRect& part) {
    if (part.isEmpty())
        return;
    const QTransform world = painter.transform();
    const qreal ratio = painter.device()->devicePixelRatio();
    // Cancels the device pixel ratio, so one image pixel lands on one device pixel: at ratio 2, a
    // scale of 0.5 meets the device's own 2. The caller's transform is put back afterwards.
    painter.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.drawImage(at, image, part);
    painter.setTransform(world);
}

} // namespace rt
