/*
 * Computes the two colour pictures pixel by pixel and wraps each in a picker. A picker stacks a
 * holder with the picture, a white cover with an opening, and a ring marker, in that order. The
 * pictures are made four times finer than the units and scaled back down for display. Finally the
 * card is drawn and both pickers are placed on it.
 */
#include "art/PaletteArt.h"

#include "art/Colors.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

namespace {

// 78 * 4 = 312 pixels a side.
constexpr int kPixels = int(PaletteArt::kHolder) * PaletteArt::kDetail;
constexpr double kCentre = 39;
// Inside the ring of hues lies a black core: the way to black and the greys.
constexpr double kCoreRadius = 23;
constexpr double kWheelRadius = 39;
constexpr double kPadding = 10;
constexpr double kSquareCorner = 10;

// The units of a pixel's centre.
double unitsOf(int pixel) {
    // Half a pixel is added to sample the middle: pixel 0 gives 0.125 and pixel 311 gives 77.875,
    // evenly about 39.
    return (pixel + 0.5) / PaletteArt::kDetail;
}

unsigned wheelPixel(int i, int j) {
    const double dx = unitsOf(i) - kCentre, dy = unitsOf(j) - kCentre;
    // With dx first and -dy second the angle is 0 at the top and grows clockwise, from -180 to
    // 180.
    const double angle = std::atan2(dx, -dy) * 180 / std::numbers::pi;
    // Here kCentre serves as the hue at the top, in degrees, so moving the centre would also turn
    // the colours. The right side gives 39 - 90 = -51; % keeps the minus sign, so 360 is added to
    // reach 309, inside the 0 to 359 that fromHsv takes.
    const int hue = ((int(std::lround(kCentre - angle)) % 360) + 360) % 360;
    if (std::hypot(dx, dy) < kCoreRadius)
        return 0xFF000000;
    return QColor::fromHsv(hue, 255, 255).rgb();
}

// The shade over the base colour at a pixel: along the diagonal, white fading out until the middle
// pixel and black fading in after it; below the diagonal, a grey of the same lightness mixed in.
unsigned shadePixel(int i, int j) {
    // middle is 156 and last is 311, so the two ramps have slightly different lengths: white fades
    // over 156 steps and black grows over 155, reaching full strength exactly at the last pixel.
    const int middle = int(kCentre) * PaletteArt::kDetail, last = kPixels - 1;
    const double along = (i + j) / 2.0;
    const double white = along < middle ? (middle - along) / middle : 0;
    const double black = along > middle ? (along - middle) / (last - middle) : 0;
    const double tone = white > 0 ? 255 : 0;
    const double toneAlpha = std::max(white, black);
    // Zero on and above the diagonal, rising to 1 in the bottom-left corner.
    const double grey = std::max(0, j - i) / double(last);
    const double greyLevel = 255 * (1 - along / last);
    // Lays the grey over the white or black as one layer. At pixel (0, 311) grey is 1 and
    // greyLevel 127.5, so the result is an opaque mid grey, 0xFF808080.
    const double alpha = 1 - (1 - grey) * (1 - toneAlpha);
    // Dividing by alpha gives the plain, not premultiplied, level. Alpha is 0 at the middle pixel
    // (156, 156), where the guard avoids dividing by zero and the base colour shows unchanged.
    const double level = alpha > 0 ? ((1 - grey) * toneAlpha * tone + grey * greyLevel) / alpha : 0;
    const unsigned a = unsigned(std::lround(alpha * 255)), l = unsigned(std::lround(level));
    return a << 24 | l << 16 | l << 8 | l;
}

// Fills the raster by calling pixel for each column and row. An opaque picture gets its alpha bits
// forced to full, whatever the function returned.
std::shared_ptr<rt::Raster> picture(bool transparent, unsigned (*pixel)(int, int)) {
    auto raster = std::make_shared<rt::Raster>(kPixels, kPixels, transparent, 0);
    raster->lock();
    for (int j = 0; j < kPixels; ++j)
        for (int i = 0; i < kPixels; ++i)
            raster->setPixel32(i, j, pixel(i, j) | (transparent ? 0 : 0xFF000000));
    raster->unlock();
    return raster;
}

rt::BitmapPtr detailed(std::shared_ptr<rt::Raster> raster) {
    auto bitmap = rt::Bitmap::create(std::move(raster), true);
    // Brings the 312 pixels back to 78 units.
    bitmap->setScaleX(1.0 / PaletteArt::kDetail);
    bitmap->setScaleY(1.0 / PaletteArt::kDetail);
    return bitmap;
}

rt::ShapePtr marker() {
    auto shape = rt::Shape::create();
    shape->setName(QStringLiteral("s"));
    rt::Graphics& g = shape->graphics();
    // The wider dark ring goes under the white one and shows by 1 unit on either side, so the
    // marker stands out on light colours as well as dark. It is centred on its own origin, so its
    // position is the point it marks.
    g.lineStyle(4.5, Colors::kInk, 0.35);
    g.drawCircle(0, 0, 7);
    g.lineStyle(2.5, Colors::kWhite);
    g.drawCircle(0, 0, 7);
    g.lineStyle();
    return shape;
}

rt::SpritePtr picker(const QString& name, rt::SpritePtr holder, rt::ShapePtr cover) {
    auto sprite = rt::Sprite::create();
    sprite->setName(name);
    holder->setName(QStringLiteral("h"));
    // The order of adding is the stacking order: the cover hides the picture's corners and the
    // marker stays above both.
    sprite->addChild(holder);
    sprite->addChild(cover);
    sprite->addChild(marker());
    return sprite;
}

} // namespace

std::shared_ptr<rt::Raster> PaletteArt::hueWheel() {
    return picture(false, &wheelPixel);
}

std::shared_ptr<rt::Raster> PaletteArt::shade() {
    return picture(true, &shadePixel);
}

rt::SpritePtr PaletteArt::wheelPicker() {
    auto holder = rt::Sprite::create();
    holder->addChild(detailed(hueWheel()));
    // The card's white over the corners, with a fine rim round the wheel.
    auto cover = rt::Shape::create();
    rt::Graphics& g = cover->graphics();
    g.beginFill(Colors::kWhite);
    // The rectangle and the circle belong to one fill, so where they overlap stays open and the
    // wheel shows through. The rectangle reaches 1 unit past the picture on each side to hide its
    // edges.
    g.drawRect(-1, -1, kHolder + 2, kHolder + 2);
    g.drawCircle(kCentre, kCentre, kWheelRadius);
    g.endFill();
    g.lineStyle(1.5, Colors::kInk, 0.18);
    g.drawCircle(kCentre, kCentre, kWheelRadius);
    g.lineStyle();
    return picker(QStringLiteral("palette_picker"), holder, cover);
}

rt::SpritePtr PaletteArt::squarePicker() {
    auto holder = rt::Sprite::create();
    auto base = rt::Shape::create();
    // The same name as the holder gets in picker(), one level deeper. The base is a piece of its
    // own, so tinting it leaves the shade above untouched.
    base->setName(QStringLiteral("h"));
    base->graphics().beginFill(Colors::kWhite);
    base->graphics().drawRect(0, 0, kHolder, kHolder);
    base->graphics().endFill();
    holder->addChild(base);
    holder->addChild(detailed(shade()));
    auto cover = rt::Shape::create();
    rt::Graphics& g = cover->graphics();
    g.beginFill(Colors::kWhite);
    g.drawRect(-1, -1, kHolder + 2, kHolder + 2);
    g.drawRoundRect(0, 0, kHolder, kHolder, kSquareCorner);
    g.endFill();
    g.lineStyle(1.5, Colors::kInk, 0.18);
    g.drawRoundRect(0, 0, kHolder, kHolder, kSquareCorner);
    g.lineStyle();
    return picker(QStringLiteral("color_picker"), holder, cover);
}

// Draws on the palette's own graphics, which lie beneath its children. It moves the pickers but
// does not add them to the palette.
void PaletteArt::addCard(rt::Sprite& palette, const rt::SpritePtr& wheel, const rt::SpritePtr& square) {
    rt::Graphics& g = palette.graphics();
    // The shadow layers grow by 1 to 3 units at the sides and reach 1, 3 and 5 units below the
    // card.
    for (int i = 3; i >= 1; --i) {
        g.beginFill(Colors::kInk, 0.045);
        g.drawRoundRect(-kCardWidth - i, -kCardHeight + 2 * i - 1, kCardWidth + 2 * i, kCardHeight, 22);
        g.endFill();
    }
    g.beginFill(Colors::kWhite);
    g.drawRoundRect(-kCardWidth, -kCardHeight, kCardWidth, kCardHeight, 22);
    g.endFill();
    // The wheel spans x from -176 to -98 and the square from -88 to -10, so padding and gap are
    // all 10. The card's size is tied to this: 3 * 10 + 2 * 78 = 186 and 2 * 10 + 78 = 98.
    wheel->setX(-kCardWidth + kPadding);
    wheel->setY(-kCardHeight + kPadding);
    square->setX(-kHolder - kPadding);
    square->setY(-kCardHeight + kPadding);
}

} // namespace art
