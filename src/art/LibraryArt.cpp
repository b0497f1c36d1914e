/*
 * Builds the library screen's pieces as sprites drawn in code. paper and bar are plain filled
 * rectangles, while card stacks a background, the fitted thumbnail, a caption field and a ring.
 * The parts carry names, by which their owner can find them to fill in the text or show the ring.
 */
#include "art/LibraryArt.h"

#include "art/Chips.h"
#include "art/Colors.h"
#include "art/DialogArt.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/render/Raster.h"

#include <algorithm>

namespace art {

namespace {

constexpr double kCorner = 12;
constexpr double kRing = 3;

} // namespace

rt::SpritePtr LibraryArt::paper(double width, double height) {
    auto paper = rt::Sprite::create();
    paper->setName(QStringLiteral("bg_cl"));
    paper->graphics().beginFill(Colors::kPaper);
    paper->graphics().drawRect(0, 0, width, height);
    paper->graphics().endFill();
    return paper;
}

rt::SpritePtr LibraryArt::bar(double width, bool edgeBelow) {
    auto bar = rt::Sprite::create();
    rt::Graphics& g = bar->graphics();
    g.beginFill(Colors::kWhite);
    g.drawRect(0, 0, width, kBarHeight);
    g.endFill();
    g.beginFill(Colors::kPaperShade);
    // The hairline lies inside the bar, over its white: from y 63 to 64 when the edge is below,
    // otherwise from 0 to 1.
    g.drawRect(0, edgeBelow ? kBarHeight - 1 : 0, width, 1);
    g.endFill();
    return bar;
}

rt::SpritePtr LibraryArt::card(const std::shared_ptr<rt::Raster>& thumbnail, double width,
                               double pictureHeight) {
    auto card = rt::Sprite::create();
    card->setButtonMode(true);
    const double height = pictureHeight + 2 * kCardInset + kCaptionHeight;
    Chips::card(card->graphics(), 0, 0, width, height, kCorner, Colors::kWhite);
    const double inner = width - 2 * kCardInset;
    // A null or empty raster adds no "thumb" child at all; the size check also keeps the scale
    // from dividing by zero.
    if (thumbnail && thumbnail->width() > 0 && thumbnail->height() > 0) {
        auto picture = card->addChild(rt::Bitmap::create(thumbnail, true));
        picture->setName(QStringLiteral("thumb"));
        // The smaller ratio fits the whole picture in, enlarging small ones. With width 216 and
        // pictureHeight 150, a 400 x 200 thumbnail gets min(200 / 400, 150 / 200) = 0.5 and stands
        // at x 8, y 33.
        const double scale = std::min(inner / thumbnail->width(), pictureHeight / thumbnail->height());
        picture->setScaleX(scale);
        picture->setScaleY(scale);
        picture->setX(kCardInset + (inner - thumbnail->width() * scale) / 2);
        picture->setY(kCardInset + (pictureHeight - thumbnail->height() * scale) / 2);
    }
    auto caption = card->addChild(DialogArt::label(QStringLiteral("c"), inner, 14, Colors::kQuietInk));
    caption->setX(kCardInset);
    caption->setY(pictureHeight + kCardInset + 6);
    // Added last so that it lies over the picture; it has a line but no fill, so the card shows
    // through.
    auto ring = card->addChild(rt::Shape::create());
    ring->setName(QStringLiteral("ring"));
    ring->graphics().lineStyle(kRing, Colors::kTeal);
    ring->graphics().drawRoundRect(0, 0, width, height, 2 * kCorner, 2 * kCorner);
    ring->graphics().lineStyle();
    ring->setVisible(false);
    return card;
}

} // namespace art
