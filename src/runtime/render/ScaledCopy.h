#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <optional>

class QPainter;

namespace rt {

class Raster;

// A raster resampled to device pixels under a positive scale and an offset (a canvas shown at its
// fit scale), kept from frame to frame and refreshed only where the raster's pixels changed, so a
// frame copies the screen's pixels instead of resampling the whole raster. Every device pixel is
// computed from its own position alone: a part refreshed alone equals the same part of a whole
// resample, and a partial repaint equals a full one. Smoothing samples bilinearly and covers the
// edges partly, as antialiased drawing does; without it the nearest pixel is taken.
class ScaledCopy {
public:
    // Paints raster at (0, 0) of the painter's transform within its clip; false when the painter
    // is not plain enough (a turn, a mirror, another composition, opacity) and the caller paints.
    bool paint(QPainter& painter, const Raster& raster, bool smoothing);

private:
    // Raster pixels to device pixels: x * scaleX + dx, y * scaleY + dy.
    struct Placement {
        double scaleX = 1, scaleY = 1, dx = 0, dy = 0;
        bool smoothing = false;
        bool operator==(const Placement&) const = default;
    };
    struct Key {
        const Raster* raster = nullptr;
        Placement placement;
        QSize size;
        bool operator==(const Key&) const = default;
    };

    static std::optional<Placement> placementFor(const QPainter& painter, bool smoothing);
    // The device pixels the raster covers under placement, cut to the device.
    static QRect coverage(const Raster& raster, const Placement& placement, const QSize& device);
    // Resamples the device pixels of area into out, whose pixel (0, 0) is device pixel origin.
    static void resample(const Raster& raster, const Placement& placement, const QRect& area, QImage& out,
                         QPoint origin);
    void refresh(const Raster& raster);
    static void drawAtDevice(QPainter& painter, const QImage& image, QPoint at, const QRect& part);

    Key key_;
    // Set once the same key was painted twice in a row: a passing zoom is resampled directly.
    bool kept_ = false;
    QImage copy_;
    QRect area_;
    std::uint64_t revision_ = 0;
};

} // namespace rt
