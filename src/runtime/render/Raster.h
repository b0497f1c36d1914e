#pragma once

#include "runtime/core/ColorTransform.h"
#include "runtime/core/Matrix.h"
#include "runtime/core/Point.h"
#include "runtime/core/Rect.h"
#include "runtime/core/SceneRevision.h"
#include "runtime/render/ChangeLog.h"

#include <QByteArray>
#include <QImage>
#include <functional>
#include <memory>
#include <optional>

class QPainter;

namespace rt {

class DisplayObject;

// A bitmap of 32-bit pixels: opaque (RGB32) or with alpha (ARGB32 premultiplied). Colours in and
// out are 0xAARRGGBB, not premultiplied. Rectangles are rounded to whole pixels and cut to the
// raster. Every change bumps the scene revision, except while locked: then one bump at unlock.
// After dispose the raster is 0 x 0 and every call is harmless.
class Raster {
public:
    // Compare's answer: the sizes first, then the pixels.
    enum class Difference { None, Width, Height, Pixels };

    Raster(int width, int height, bool transparent = true, unsigned fillColor = 0xFFFFFFFF);
    // A raster holding picture's pixels, with alpha when the picture has an alpha channel.
    static std::shared_ptr<Raster> fromImage(const QImage& picture);
    // A raster of width x height holding width x height x 4 bytes in getPixels' layout, which the
    // caller guarantees are there; null when no raster of that size can be made.
    static std::shared_ptr<Raster> fromPixels(int width, int height, bool transparent, const uchar* bytes);
    // Turns count pixels at bytes from getPixels' layout into the stored opaque form where they lie.
    // Safe on any thread.
    using TurnOpaque = void (*)(uchar* bytes, qsizetype count);
    // An opaque raster of width x height whose width x height x 4 bytes in getPixels' layout read
    // writes straight into its memory and turns with the function it is given, every pixel once, as
    // a decoder does while the bytes are fresh in the cache; null when read returns false or no raster
    // of that size can be made.
    static std::shared_ptr<Raster> readOpaque(int width, int height,
                                              const std::function<bool(uchar* bytes, TurnOpaque turn)>& read);
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;
    Raster(Raster&&) = default;
    Raster& operator=(Raster&&) = default;

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    bool transparent() const { return transparent_; }
    Rect rect() const { return {0, 0, double(width()), double(height())}; }

    // Sets every pixel to argb (alpha ignored when opaque).
    void fill(unsigned argb);
    // Replaces the pixels of rect by argb, no blending.
    void fillRect(const Rect& rect, unsigned argb);
    // Copies source's sourceRect to destPoint; with mergeAlpha the source is composited over the
    // pixels here, otherwise it replaces them.
    void copyPixels(const Raster& source, const Rect& sourceRect, Point destPoint, bool mergeAlpha = false);
    // 0 outside the raster.
    unsigned getPixel32(int x, int y) const;
    void setPixel32(int x, int y, unsigned argb);
    // The colour without alpha, 0xRRGGBB.
    unsigned getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    // Keeps the pixel's alpha.
    void setPixel(int x, int y, unsigned rgb);
    // The pixels of rect row by row, four bytes each: A, R, G, B.
    QByteArray getPixels(const Rect& rect) const;
    // The same bytes written to out, which holds the area's width x height x 4 bytes.
    void getPixels(const Rect& rect, uchar* out) const;
    // Writes pixels in getPixels' layout; stops where the bytes run out.
    void setPixels(const Rect& rect, const QByteArray& bytes);
    Difference compare(const Raster& other) const;
    // Same size and every pixel equal.
    bool equals(const Raster& other) const { return compare(other) == Difference::None; }

    // Applies the colour transform to the pixels of rect in place (unpremultiplied channels).
    void colorTransform(const Rect& rect, const ColorTransform& color);
    // Composites source under matrix and colour transform, cut to clip (in this raster's pixels).
    void draw(const Raster& source, const Matrix& matrix = {}, const ColorTransform& color = {},
              std::optional<Rect> clip = std::nullopt, bool smoothing = false);
    // Renders node and its subtree as if matrix and color replaced its own transform, alpha and
    // colour; the node is drawn even when it is not visible. Smoothing smooths the bitmaps inside.
    void draw(const DisplayObject& node, const Matrix& matrix = {}, const ColorTransform& color = {},
              std::optional<Rect> clip = std::nullopt, bool smoothing = false);

    // Holds back the scene revision bumps until the matching unlock.
    void lock();
    void unlock();
    std::shared_ptr<Raster> clone() const;
    // Frees the pixels.
    void dispose();
    bool disposed() const { return image_.isNull(); }

    // Direct access for trusted code; call changed() after writing through it.
    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    // Every pixel may have changed.
    void changed();
    // The pixels of area (cut to the raster) changed.
    void changed(const QRect& area);

    // Draws the raster at (0, 0) of the painter's current transform; a painter whose
    // SmoothPixmapTransform hint is set smooths it too.
    void paint(QPainter& painter, const ColorTransform& color, bool smoothing) const;

    // Changes whenever the pixels shown change (once at unlock for changes made while locked).
    std::uint64_t revision() const { return revision_; }
    // The pixels that changed after revision, when this raster still knows them.
    std::optional<QRegion> changedSince(std::uint64_t revision) const { return changes_.since(revision); }
    // The rectangle around those pixels.
    std::optional<QRect> changedBoundsSince(std::uint64_t revision) const { return changes_.boundsSince(revision); }

private:
    Raster(QImage image, bool transparent);
    // The stored form of a colour (premultiplied, or opaque) and back.
    QRgb stored(unsigned argb) const;
    unsigned loaded(QRgb raw) const;
    QRect pixelRect(const Rect& r) const;
    void writeRows(QRect area, const uchar* in, qsizetype count);
    bool mergeVisible(const Raster& source, QRect from, QPoint to);
    // The smallest rectangle holding every pixel that is not fully transparent; kept until a change.
    const QRect& visibleArea() const;
    QRect boundsOfVisible() const;
    QImage transformedImage(const ColorTransform& color) const;
    bool blitOnto(QPainter& painter) const;
    void logChange(const QRect& area);

    QImage image_;
    bool transparent_;
    int locks_ = 0;
    bool changedWhileLocked_ = false;
    // What changed while locked, the whole raster once the area is unknown.
    QRect changedArea_;
    std::uint64_t revision_ = SceneRevision::bump();
    ChangeLog changes_{revision_};
    mutable std::optional<QRect> visibleArea_;
};

} // namespace rt
