/*
 * Turns the two request texts into checked numbers, and those into frame geometry and frame
 * counts. A multiple above 0 selects scaling by whole factors, otherwise the fixed width and
 * height hold; seconds of 0 stand for the painting's own time. The text functions use the same two
 * tests to write the request back.
 */
#include "app/export/VideoRequest.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>

namespace velmora::export_ {

namespace {

constexpr std::array kLengths{15, 30, 60};
constexpr int kSmallestSide = 16;

// Rounds up to a whole number, then to an even one: 1080.5 becomes 1081, then 1082.
int even(double length) {
    const int whole = int(std::ceil(length));
    return whole + (whole % 2);
}

} // namespace

std::optional<VideoRequest> VideoRequest::parse(const QString& size, const QString& seconds) {
    VideoRequest request;
    static const QRegularExpression multiple(QStringLiteral("^([124])x$"));
    static const QRegularExpression fixed(QStringLiteral("^(\\d{2,4})x(\\d{2,4})$"));
    if (const auto match = multiple.match(size); match.hasMatch()) {
        request.multiple_ = match.captured(1).toInt();
    } else if (const auto sides = fixed.match(size); sides.hasMatch()) {
        request.width_ = sides.captured(1).toInt();
        request.height_ = sides.captured(2).toInt();
        const auto fits = [](int side) { return side >= kSmallestSide && side <= kLargestSide && side % 2 == 0; };
        if (!fits(request.width_) || !fits(request.height_))
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (seconds != QLatin1String("real")) {
        // Text that is no number converts to 0, which is not among the lengths and so is refused.
        request.seconds_ = seconds.toInt();
        if (std::find(kLengths.begin(), kLengths.end(), request.seconds_) == kLengths.end())
            return std::nullopt;
    }
    return request;
}

std::optional<VideoRequest::Placement> VideoRequest::placement(const rt::Rect& document) const {
    if (document.width < 1 || document.height < 1)
        return std::nullopt;
    Placement placed;
    if (multiple_ > 0) {
        // The canvas holds whole pixels of the document.
        placed.picture = {0, 0, std::floor(document.width) * multiple_, std::floor(document.height) * multiple_};
        placed.scale = multiple_;
        placed.frameWidth = even(placed.picture.width);
        placed.frameHeight = even(placed.picture.height);
    } else {
        placed.frameWidth = width_;
        placed.frameHeight = height_;
        // The smaller ratio fits the whole document: 1000 by 1002 in 1080x1920 scales by 1.08 to
        // 1080 by 1082, and the top margin of 419 becomes 418.
        const double scale = std::min(width_ / document.width, height_ / document.height);
        placed.scale = scale;
        const double width = std::round(document.width * scale), height = std::round(document.height * scale);
        // Chroma comes in pairs of pixels, so the picture starts on an even pixel.
        placed.picture = {double(int((width_ - width) / 2) & ~1), double(int((height_ - height) / 2) & ~1),
                          width, height};
    }
    // Only multiples can fail here, since parse() has bounded fixed sizes: 4x of a side of 1100
    // gives 4400.
    if (placed.frameWidth > kLargestSide || placed.frameHeight > kLargestSide)
        return std::nullopt;
    return placed;
}

int VideoRequest::frameCount(double finish) const {
    // 90 ticks in real time are 1.5 seconds, so 45 frames plus 30 held. The minimum of 1 keeps
    // replayFrames() above zero for an empty history, and VideoExport divides by it.
    const double seconds = seconds_ > 0 ? seconds_ - 1 : std::max(finish, 0.0) / kTicksPerSecond;
    return std::max(1, int(std::ceil(seconds * kFramesPerSecond))) + kFramesPerSecond;
}

QString VideoRequest::sizeText() const {
    return multiple_ > 0 ? QStringLiteral("%1x").arg(multiple_) : QStringLiteral("%1x%2").arg(width_).arg(height_);
}

QString VideoRequest::secondsText() const {
    return seconds_ > 0 ? QString::number(seconds_) : QStringLiteral("real");
}

} // namespace velmora::export_
