/*
 * Shows two rasters, one scaled down with smoothing and one enlarged without, and changes them
 * while a single painter keeps repainting the same frame. After each change the frame must equal
 * one painted from new nodes and a new painter over the same rasters, and for small changes the
 * repainted area must stay small. A last test compares the result with QPainter drawing the raster
 * images directly. The placement numbers in that test repeat those in screenOf and have to be
 * changed together with them.
 */
#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/render/FramePainter.h"
#include "runtime/render/Raster.h"

#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

using namespace rt;

namespace {

constexpr int kWidth = 160, kHeight = 120;

// An opaque paper full of detail and a transparent layer, the rasters a document shows.
struct Document {
    std::shared_ptr<Raster> paper = std::make_shared<Raster>(240, 180, false);
    std::shared_ptr<Raster> layer = std::make_shared<Raster>(90, 60, true, 0);

    // Red follows x, green follows y and blue mixes both, so neighbouring pixels differ and a
    // sample taken from the wrong place or left over from before changes the frame.
    Document() {
        for (int y = 0; y < paper->height(); ++y)
            for (int x = 0; x < paper->width(); ++x)
                paper->setPixel32(x, y,
                                  0xFF000000u | unsigned(x * 7 % 256) << 16 | unsigned(y * 5 % 256) << 8 |
                                      unsigned((x ^ y) & 0xFF));
        layer->fillRect({10, 10, 40, 20}, 0x80FF2000);
    }
};

// The document on a screen: the paper smoothed at a fractional scale and offset, the layer
// unsmoothed and enlarged, partly off the screen. Fresh nodes share the document's rasters.
StagePtr screenOf(const Document& document, double paperX = 3.3) {
    // The paper covers about 146 x 110 device pixels and fits on the stage. The layer is about 123
    // wide and starts at -20.5, so its left part is cut off.
    auto stage = Stage::create(kWidth, kHeight);
    auto paper = stage->addChild(Bitmap::create(document.paper, true));
    paper->setX(paperX);
    paper->setY(5.7);
    paper->setScaleX(0.61);
    paper->setScaleY(0.61);
    auto layer = stage->addChild(Bitmap::create(document.layer));
    layer->setX(-20.5);
    layer->setY(10.25);
    layer->setScaleX(1.37);
    layer->setScaleY(1.37);
    return stage;
}

QImage freshFrame(const Document& document, double paperX) {
    QImage frame(kWidth, kHeight, QImage::Format_RGB32);
    FramePainter().paint(*screenOf(document, paperX), frame);
    return frame;
}

std::shared_ptr<Raster> disc() {
    auto tip = std::make_shared<Raster>(12, 12, true, 0);
    // The painter writes to the image behind the raster's back. It has to end before the tip is
    // used, and changed() then tells the raster that its pixels are different.
    QPainter painter(&tip->image());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 40, 200, 160));
    painter.drawEllipse(QRectF(0.5, 0.5, 11, 11));
    painter.end();
    tip->changed();
    return tip;
}

} // namespace

// Frame after frame only what changed is resampled and repainted, and every frame equals a whole
// frame painted afresh from the same rasters.
TEST(ScaledCopy, RepaintingWhereTheRastersChangedGivesTheFreshFramesPixels) {
    Document document;
    const auto tip = disc();
    StagePtr stage = screenOf(document);
    auto paper = std::static_pointer_cast<Bitmap>(stage->getChildAt(0));
    QImage frame(kWidth, kHeight, QImage::Format_RGB32);
    FramePainter painter;
    painter.paint(*stage, frame);
    const auto stamp = [&](double x, double y) {
        document.paper->copyPixels(*tip, tip->rect(), {x, y}, true);
    };
    // The steps build on one another, and their order matters for the later ones. The limit of 16
    // x 16 fits a 12 pixel tip, which shrinks to about 7.3 device pixels and needs some margin for
    // smoothing.
    const struct {
        const char* change;
        std::function<void()> apply;
        int mostPainted; // device pixels of the repainted area's bounds, 0 for any
    } steps[] = {
        {"stamp", [&] { stamp(40, 30); }, 16 * 16},
        {"stamp again", [&] { stamp(44, 31); }, 16 * 16},
        {"stamp at the paper's edge", [&] { stamp(233, 174); }, 16 * 16},
        {"set a pixel of the layer", [&] { document.layer->setPixel32(25, 5, 0xFF00FF00); }, 10 * 10},
        {"fill a rectangle",
         [&] {
             document.paper->fillRect({100, 20, 7, 9}, 0xFF123456);
         },
         0},
        {"draw enlarged",
         [&] {
             Matrix place;
             // The 12 pixel tip grows to 30 x 30 at a fractional place, so its edges cover paper
             // pixels only in part.
             place.scale(2.5, 2.5);
             place.translate(60.3, 80.2);
             document.paper->draw(*tip, place, {}, std::nullopt, true);
         },
         0},
        {"stamps while locked",
         [&] {
             document.paper->lock();
             for (int i = 0; i < 5; ++i)
                 stamp(120 + i * 9, 100 - i * 4);
             document.paper->unlock();
         },
         0},
        {"more stamps than the raster remembers",
         [&] {
             // So many separate changes outrun the raster's memory, and the area is no longer
             // known. The stamp in the next step checks that small repaints work again afterwards.
             for (int i = 0; i < 700; ++i)
                 stamp(i % 200, i / 4 % 150);
         },
         0},
        {"stamp after that", [&] { stamp(10, 160); }, 16 * 16},
        {"fill everything", [&] { document.layer->fill(0x40000000); }, 0},
        {"move the paper by a fraction", [&] { paper->setX(3.55); }, 0},
        {"stamp at the new place", [&] { stamp(150, 60); }, 0},
        {"stamp once the copy is kept", [&] { stamp(160, 62); }, 16 * 16},
    };
    for (const auto& step : steps) {
        step.apply();
        ASSERT_TRUE(painter.paintIfChanged(*stage, frame)) << step.change;
        // The reference takes the paper's current x, because one of the steps moves it.
        EXPECT_EQ(frame, freshFrame(document, paper->x())) << step.change;
        const QRect painted = painter.painted().boundingRect();
        if (step.mostPainted) {
            EXPECT_LE(painted.width() * painted.height(), step.mostPainted) << step.change;
        }
    }
}

// The copy shows the raster as the painter's own smoothed drawing does, within rounding.
TEST(ScaledCopy, LooksAsTheSmoothedDrawingOfTheRaster) {
    Document document;
    const QImage frame = freshFrame(document, 3.3);
    QImage drawn(kWidth, kHeight, QImage::Format_RGB32);
    // White stands for the stage background, which shows around the paper.
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(QTransform(0.61, 0, 0, 0.61, 3.3, 5.7));
    painter.drawImage(QPointF(0, 0), document.paper->image());
    // Smoothing is turned off for the layer, as its bitmap on the stage is unsmoothed too.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setTransform(QTransform(1.37, 0, 0, 1.37, -20.5, 10.25));
    painter.drawImage(QPointF(0, 0), document.layer->image());
    painter.end();
    int worst = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(int(frame.pixel(x, y) >> shift & 0xFF) -
                                                 int(drawn.pixel(x, y) >> shift & 0xFF)));
    // The two ways round differently when they resample and blend, so up to three steps per
    // channel are accepted; a shift by a pixel would give far more on this pattern.
    EXPECT_LE(worst, 3);
}
