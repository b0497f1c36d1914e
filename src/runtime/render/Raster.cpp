#include "runtime/render/Raster.h"

#include "runtime/core/SceneRevision.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/render/PixelBytes.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/SourceOverBlend.h"

#include <QPainter>
#include <QtEndian>
#include <array>
#include <cmath>
#include <cstring>

namespace rt {

namespace {

QImage::Format formatFor(bool transparent) {
    return transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

// floor(v + 0.5) without std::floor, which the build's instruction set turns into a dozen steps
// and a brush stamp needs six of.
int whole(double v) {
    const double half = v + 0.5;
    const int truncated = static_cast<int>(half);
    return truncated - (half < truncated);
}

QRect unclipped(const Rect& r) {
    return {whole(r.x), whole(r.y), whole(r.width), whole(r.height)};
}

// Where two rectangles of positive size meet, or a null rectangle, as QRect::intersected answers; this
// one is inlined, and a brush stamp asks it for every stamp.
QRect overlap(const QRect& a, const QRect& b) {
    const QPoint topLeft(std::max(a.left(), b.left()), std::max(a.top(), b.top()));
    const QPoint bottomRight(std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom()));
    return topLeft.x() <= bottomRight.x() && topLeft.y() <= bottomRight.y() ? QRect(topLeft, bottomRight)
                                                                            : QRect();
}

QRgb* row(QImage& image, int y) {
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}

// The pixels a drawing of local bounds under matrix may touch, antialiased edges included.
QRect drawnArea(const Rect& bounds, const Matrix& matrix, const std::optional<Rect>& clip) {
    const QRect area = Renderer::reach(bounds, matrix);
    return clip && !area.isEmpty() ? area.intersected(clip->toQt().toAlignedRect()) : area;
}

const QRgb* row(const QImage& image, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

// Each channel of a colour transform depends on that channel only, so a table per channel gives
// exactly ColorTransform::apply at a fraction of the cost.
struct ChannelTables {
    std::array<std::array<quint8, 256>, 4> table; // alpha, red, green, blue

    explicit ChannelTables(const ColorTransform& c) {
        for (int v = 0; v < 256; ++v) {
            QRgb out = c.apply(qRgba(v, v, v, v));
            table[0][v] = quint8(qAlpha(out));
            table[1][v] = quint8(qRed(out));
            table[2][v] = quint8(qGreen(out));
            table[3][v] = quint8(qBlue(out));
        }
    }
    QRgb apply(QRgb p) const {
        return qRgba(table[1][qRed(p)], table[2][qGreen(p)], table[3][qBlue(p)], table[0][qAlpha(p)]);
    }
};

// Raster painting chooses its own hints; the painter's owner gets its hints back afterwards.
class HintsKept {
public:
    explicit HintsKept(QPainter& painter) : painter_(painter), hints_(painter.renderHints()) {}
    ~HintsKept() {
        painter_.setRenderHints(painter_.renderHints(), false);
        painter_.setRenderHints(hints_, true);
    }
    HintsKept(const HintsKept&) = delete;
    HintsKept& operator=(const HintsKept&) = delete;

private:
    QPainter& painter_;
    QPainter::RenderHints hints_;
};

// Rows are copied last byte first: when the target lies a few bytes past the source modulo 4 KiB,
// as heap placement often makes it, a forward copy stalls on nearly every load (4K aliasing) and a
// full-screen frame takes several times longer.
void copyRowBackward(uchar* to, const uchar* from, std::size_t bytes) {
    constexpr std::size_t block = 32;
    while (bytes >= block) {
        bytes -= block;
        uchar buffer[block];
        std::memcpy(buffer, from + bytes, block);
        std::memcpy(to + bytes, buffer, block);
    }
    std::memcpy(to, from, bytes);
}

} // namespace

Raster::Raster(int width, int height, bool transparent, unsigned fillColor)
    : image_(std::max(width, 0), std::max(height, 0), formatFor(transparent)), transparent_(transparent) {
    if (!image_.isNull())
        image_.fill(transparent_ ? qPremultiply(fillColor) : (fillColor | 0xFF000000u));
}

Raster::Raster(QImage image, bool transparent) : image_(std::move(image)), transparent_(transparent) {}

std::shared_ptr<Raster> Raster::fromImage(const QImage& picture) {
    const bool transparent = picture.hasAlphaChannel();
    return std::shared_ptr<Raster>(new Raster(picture.convertToFormat(formatFor(transparent)), transparent));
}

std::shared_ptr<Raster> Raster::fromPixels(int width, int height, bool transparent, const uchar* bytes) {
    // Left unfilled: every pixel is written from the bytes.
    QImage image(std::max(width, 0), std::max(height, 0), formatFor(transparent));
    if (image.isNull())
        return nullptr;
    auto raster = std::shared_ptr<Raster>(new Raster(std::move(image), transparent));
    raster->writeRows(raster->image_.rect(), bytes, qsizetype(width) * height);
    return raster;
}

std::shared_ptr<Raster> Raster::readOpaque(int width, int height,
                                           const std::function<bool(uchar*, TurnOpaque)>& read) {
    QImage image(std::max(width, 0), std::max(height, 0), formatFor(false));
    // A 32-bit picture's rows follow each other without padding, as the bytes do.
    const TurnOpaque turn = [](uchar* bytes, qsizetype count) {
        PixelBytes::toOpaque(bytes, count, reinterpret_cast<quint32*>(bytes));
    };
    if (image.isNull() || !read(image.bits(), turn))
        return nullptr;
    return std::shared_ptr<Raster>(new Raster(std::move(image), false));
}

void Raster::changed() {
    changed(image_.rect());
}

void Raster::changed(const QRect& area) {
    visibleArea_.reset();
    const QRect cut = area.intersected(image_.rect());
    if (locks_ > 0) {
        changedWhileLocked_ = true;
        changedArea_ |= cut;
        return;
    }
    revision_ = SceneRevision::bump();
    logChange(cut);
}

void Raster::logChange(const QRect& area) {
    if (area == image_.rect())
        changes_.restart(revision_);
    else
        changes_.add(revision_, area);
}

void Raster::lock() {
    ++locks_;
}

void Raster::unlock() {
    if (locks_ == 0 || --locks_ > 0 || !changedWhileLocked_)
        return;
    changedWhileLocked_ = false;
    revision_ = SceneRevision::bump();
    logChange(std::exchange(changedArea_, QRect()));
}

QRgb Raster::stored(unsigned argb) const {
    return transparent_ ? qPremultiply(argb) : (argb | 0xFF000000u);
}

unsigned Raster::loaded(QRgb raw) const {
    return transparent_ ? qUnpremultiply(raw) : (raw | 0xFF000000u);
}

QRect Raster::pixelRect(const Rect& r) const {
    return unclipped(r).intersected(image_.rect());
}

void Raster::fill(unsigned argb) {
    fillRect(rect(), argb);
}

void Raster::fillRect(const Rect& r, unsigned argb) {
    QRect area = pixelRect(r);
    QRgb value = stored(argb);
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::fill_n(row(image_, y) + area.left(), area.width(), value);
    changed(area);
}

void Raster::copyPixels(const Raster& source, const Rect& sourceRect, Point destPoint, bool mergeAlpha) {
    QRect asked = unclipped(sourceRect);
    QRect from = asked.intersected(source.image_.rect());
    if (from.isEmpty() || image_.isNull())
        return;
    QPoint to = QPoint(whole(destPoint.x), whole(destPoint.y)) + (from.topLeft() - asked.topLeft());
    // Copying into an opaque raster drops the alpha and keeps the colour, as the conversion does;
    // copying from this raster itself must read the pixels before they are overwritten.
    bool dropAlpha = !transparent_ && source.transparent_ && !mergeAlpha;
    bool copied = dropAlpha || &source == this;
    if (mergeAlpha && !copied && mergeVisible(source, from, to))
        return;
    QImage pixels = dropAlpha ? source.image_.copy(from).convertToFormat(QImage::Format_RGB32)
                    : copied  ? source.image_.copy(from)
                              : source.image_;
    QRect part = copied ? pixels.rect() : from;
    QPainter painter(&image_);
    painter.setCompositionMode(mergeAlpha ? QPainter::CompositionMode_SourceOver
                                          : QPainter::CompositionMode_Source);
    painter.drawImage(to, pixels, part);
    painter.end();
    changed(QRect(to, part.size()));
}

// Fully transparent pixels leave the target as it is, so only the source's visible part is blended:
// a turned stamp is clear in its corners, and many tips have clear borders.
bool Raster::mergeVisible(const Raster& source, QRect from, QPoint to) {
    QRect visible = overlap(from, source.visibleArea());
    // Clear pixels blend to what is there already, so the rows are widened with them, inside the
    // part asked for, to whole runs of the blend's widest step.
    constexpr int step = 8;
    const int wider = std::min(from.width(), (visible.width() + step - 1) / step * step);
    visible.setRight(std::min(from.right(), visible.left() + wider - 1));
    visible.setLeft(visible.right() - wider + 1);
    const QPoint at = to + (visible.topLeft() - from.topLeft());
    if (!SourceOverBlend::blend(image_, source.image_, visible, at))
        return false;
    changed(QRect(at, visible.size()));
    return true;
}

const QRect& Raster::visibleArea() const {
    if (!visibleArea_)
        visibleArea_ = transparent_ ? boundsOfVisible() : image_.rect();
    return *visibleArea_;
}

QRect Raster::boundsOfVisible() const {
    int top = height(), bottom = -1, left = width(), right = -1;
    for (int y = 0; y < height(); ++y) {
        const QRgb* pixels = row(image_, y);
        int first = 0;
        while (first < width() && pixels[first] == 0)
            ++first;
        if (first == width())
            continue;
        int last = width() - 1;
        while (pixels[last] == 0)
            --last;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

unsigned Raster::getPixel32(int x, int y) const {
    if (!image_.valid(x, y))
        return 0;
    return loaded(row(image_, y)[x]);
}

void Raster::setPixel32(int x, int y, unsigned argb) {
    if (!image_.valid(x, y))
        return;
    row(image_, y)[x] = stored(argb);
    changed(QRect(x, y, 1, 1));
}

void Raster::setPixel(int x, int y, unsigned rgb) {
    setPixel32(x, y, (getPixel32(x, y) & 0xFF000000u) | (rgb & 0xFFFFFFu));
}

QByteArray Raster::getPixels(const Rect& r) const {
    const QRect area = pixelRect(r);
    QByteArray bytes(qsizetype(area.width()) * area.height() * 4, Qt::Uninitialized);
    getPixels(r, reinterpret_cast<uchar*>(bytes.data()));
    return bytes;
}

void Raster::getPixels(const Rect& r, uchar* out) const {
    const QRect area = pixelRect(r);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* in = row(image_, y) + area.left();
        if (!transparent_) {
            PixelBytes::fromOpaque(in, area.width(), out);
            out += qsizetype(area.width()) * 4;
            continue;
        }
        for (int x = 0; x < area.width(); ++x, out += 4)
            qToBigEndian<quint32>(loaded(in[x]), out);
    }
}

void Raster::setPixels(const Rect& r, const QByteArray& bytes) {
    const QRect area = pixelRect(r);
    writeRows(area, reinterpret_cast<const uchar*>(bytes.constData()), bytes.size() / 4);
    changed(area);
}

// Writes the area row by row from count pixels of bytes, stopping where they run out.
void Raster::writeRows(QRect area, const uchar* in, qsizetype count) {
    for (int y = area.top(); y <= area.bottom() && count > 0; ++y) {
        QRgb* out = row(image_, y) + area.left();
        const int width = int(std::min<qsizetype>(area.width(), count));
        if (transparent_) {
            for (int x = 0; x < width; ++x)
                out[x] = stored(qFromBigEndian<quint32>(in + qsizetype(x) * 4));
        } else {
            PixelBytes::toOpaque(in, width, out);
        }
        in += qsizetype(width) * 4;
        count -= width;
    }
}

Raster::Difference Raster::compare(const Raster& other) const {
    if (width() != other.width())
        return Difference::Width;
    if (height() != other.height())
        return Difference::Height;
    for (int y = 0; y < height(); ++y) {
        const QRgb *mine = row(image_, y), *theirs = row(other.image_, y);
        bool same = transparent_ == other.transparent_
                        ? std::memcmp(mine, theirs, std::size_t(width()) * 4) == 0
                        : std::equal(mine, mine + width(), theirs,
                                     [&](QRgb a, QRgb b) { return loaded(a) == other.loaded(b); });
        if (!same)
            return Difference::Pixels;
    }
    return Difference::None;
}

void Raster::draw(const Raster& source, const Matrix& matrix, const ColorTransform& color,
                  std::optional<Rect> clip, bool smoothing) {
    if (&source == this) {
        draw(*clone(), matrix, color, clip, smoothing);
        return;
    }
    if (image_.isNull())
        return;
    QPainter painter(&image_);
    if (clip)
        painter.setClipRect(clip->toQt());
    painter.setTransform(matrix.toQt());
    source.paint(painter, color, smoothing);
    painter.end();
    changed(drawnArea(source.rect(), matrix, clip));
}

void Raster::draw(const DisplayObject& node, const Matrix& matrix, const ColorTransform& color,
                  std::optional<Rect> clip, bool smoothing) {
    if (image_.isNull())
        return;
    QPainter painter(&image_);
    if (clip)
        painter.setClipRect(clip->toQt());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothing);
    Renderer::render(painter, node, matrix, color, Renderer::antialiasFor(node));
    painter.end();
    changed(drawnArea(node.getBounds(&node), matrix, clip));
}

std::shared_ptr<Raster> Raster::clone() const {
    return std::shared_ptr<Raster>(new Raster(image_.copy(), transparent_));
}

void Raster::dispose() {
    image_ = QImage();
    changed();
}

void Raster::colorTransform(const Rect& rect, const ColorTransform& color) {
    const QRect area = pixelRect(rect);
    if (area.isEmpty() || color.isIdentity())
        return;
    ChannelTables tables(color);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* pixels = row(image_, y) + area.left();
        for (int x = 0; x < area.width(); ++x)
            pixels[x] = stored(tables.apply(loaded(pixels[x])));
    }
    changed(area);
}

QImage Raster::transformedImage(const ColorTransform& color) const {
    ChannelTables tables(color);
    QImage out(image_.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image_.height(); ++y) {
        const QRgb* in = row(image_, y);
        QRgb* to = row(out, y);
        for (int x = 0; x < image_.width(); ++x)
            to[x] = qPremultiply(tables.apply(loaded(in[x])));
    }
    return out;
}

void Raster::paint(QPainter& painter, const ColorTransform& color, bool smoothing) const {
    if (image_.isNull())
        return;
    HintsKept kept(painter);
    smoothing = smoothing || painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothing);
    painter.setRenderHint(QPainter::Antialiasing, smoothing);
    if (!color.isIdentity()) {
        painter.drawImage(QPointF(0, 0), transformedImage(color));
        return;
    }
    if (!blitOnto(painter))
        painter.drawImage(QPointF(0, 0), image_);
}

// An opaque picture that lands on whole pixels of an image, unclipped, replaces what is below it:
// its rows are copied straight into the image.
bool Raster::blitOnto(QPainter& painter) const {
    const QTransform& t = painter.transform();
    QPaintDevice* device = painter.device();
    QImage* target = device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    bool plain =
        !transparent_ && target && !painter.hasClipping() && t.type() <= QTransform::TxTranslate &&
        t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy()) && painter.opacity() == 1 &&
        painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
        (target->format() == QImage::Format_RGB32 || target->format() == QImage::Format_ARGB32_Premultiplied);
    if (!plain)
        return false;
    QPoint at(int(t.dx()), int(t.dy()));
    QRect area = QRect(at, image_.size()).intersected(target->rect());
    uchar* to = target->bits();
    for (int y = area.top(); y <= area.bottom(); ++y)
        copyRowBackward(to + qsizetype(y) * target->bytesPerLine() + area.left() * 4,
                        image_.constScanLine(y - at.y()) + (area.left() - at.x()) * 4,
                        std::size_t(area.width()) * 4);
    return true;
}

} // namespace rt
