/*
 * Builds small display trees, paints them with FramePainter and checks the pixels, the area
 * repainted or the number of paint calls. The shared scene is compared with a stored image, and
 * then serves as the start for tests that change one node at a time. Most of the others rest on
 * one idea: a shortcut, such as repainting only the damage or reusing a picture of still content,
 * must give what a full, direct paint gives. A painter has to be kept between frames, along with
 * its target image, for partial repaints to work; a new painter paints everything and so supplies
 * the reference.
 */
#include "runtime/core/SceneRevision.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/render/FramePainter.h"
#include "runtime/render/Raster.h"
#include "runtime/text/TextField.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace rt;

namespace {

// The macro has to expand to a string literal, because it is joined with the rest of the path at
// compile time.
const QString fixture = QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/renderer_scene.png");

// Cells are two pixels wide: (0, 0) gives sum 0 and yellow, (2, 0) gives sum 1 and blue. The
// raster is opaque.
std::shared_ptr<Raster> checker() {
    auto r = std::make_shared<Raster>(8, 8, false);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            r->setPixel(x, y, (x / 2 + y / 2) % 2 ? 0x2060C0 : 0xF0C020);
    return r;
}

ShapePtr shape(const std::function<void(Graphics&)>& draw) {
    auto s = Shape::create();
    draw(s->graphics());
    return s;
}

// A panel at half alpha holding a scaled badge, a rotated bitmap, a star cut by a mask, a tinted
// bar, and two nodes that must not show (invisible, alpha 0).
StagePtr scene() {
    // Tests fetch these nodes by index: 0 panel, 1 picture, 2 star, 3 window, 4 bar, 5 hidden, 6
    // clear. A node added in between or moved changes what those tests act on, and the stored
    // image as well.
    auto stage = Stage::create(96, 96);
    auto panel = stage->addChild(Sprite::create());
    panel->setX(6);
    panel->setY(6);
    panel->setAlpha(0.5);
    panel->graphics().lineStyle(2, 0x203040);
    panel->graphics().beginFill(0x4080FF);
    panel->graphics().drawRoundRect(0, 0, 50, 36, 10);
    // A child of the panel, so it takes on the panel's offset and half alpha. Its centre is at
    // (42, 24) on the stage, and the doubled x scale makes it 20 wide and 10 high.
    auto badge = panel->addChild(shape([](Graphics& g) {
        g.beginFill(0xE02020);
        g.drawCircle(0, 0, 5);
    }));
    badge->setX(36);
    badge->setY(18);
    badge->setScaleX(2);

    auto picture = stage->addChild(Bitmap::create(checker()));
    picture->setX(60);
    picture->setY(40);
    picture->setScaleX(3);
    picture->setScaleY(3);
    picture->setRotation(20);

    auto star = stage->addChild(shape([](Graphics& g) {
        g.beginFill(0x10A040);
        // One stroke that crosses itself; the fill closes the path from the last point back to the
        // first.
        g.moveTo(20, 0), g.lineTo(26, 40), g.lineTo(0, 14), g.lineTo(40, 14), g.lineTo(14, 40);
    }));
    star->setX(4);
    star->setY(50);
    auto window = stage->addChild(shape([](Graphics& g) {
        g.beginFill(0);
        g.drawRect(0, 0, 30, 30);
    }));
    // The star spans 4 to 44 across and 50 to 90 down, the window 4 to 34 and 56 to 86. The mask
    // therefore cuts the star at the top, the right and the bottom.
    window->setX(4);
    window->setY(56);
    star->setMask(window);

    auto bar = stage->addChild(shape([](Graphics& g) {
        // Square caps add half the line width at both ends, so the bar runs from x = 48 to 92 on
        // the stage.
        g.lineStyle(4, 0x000000, 1, CapsStyle::Square);
        g.moveTo(0, 0), g.lineTo(40, 0);
    }));
    bar->setX(50);
    bar->setY(88);
    ColorTransform orange;
    orange.setColor(0xFF8000);
    bar->setColorTransform(orange);

    // Magenta over the whole stage: if this node or the next were painted, the frame would differ
    // almost everywhere.
    auto hidden = stage->addChild(shape([](Graphics& g) {
        g.beginFill(0xFF00FF);
        g.drawRect(0, 0, 96, 96);
    }));
    hidden->setVisible(false);
    auto clear = stage->addChild(shape([](Graphics& g) {
        g.beginFill(0xFF00FF);
        g.drawRect(0, 0, 96, 96);
    }));
    clear->setAlpha(0);
    return stage;
}

} // namespace

TEST(Renderer, SceneMatchesTheFixturePixelForPixel) {
    auto stage = scene();
    // A new QImage holds undefined pixels, so the comparison also depends on paint filling the
    // background.
    QImage frame(96, 96, QImage::Format_RGB32);
    FramePainter().paint(*stage, frame);
    QImage expected(fixture);
    // A missing or unreadable fixture loads as a null image and counts as a mismatch. The
    // conversion is needed because QImage equality takes the format into account and a PNG may
    // load in another one.
    bool same = !expected.isNull() && frame == expected.convertToFormat(QImage::Format_RGB32);
    if (!same)
        frame.save(QDir::temp().filePath("renderer_scene_actual.png"));
    EXPECT_TRUE(same) << "actual frame saved as renderer_scene_actual.png in "
                      << QDir::tempPath().toStdString();
}

TEST(Renderer, FramePainterPaintsOnlyAfterAChange) {
    auto stage = scene();
    QImage frame(96, 96, QImage::Format_RGB32), bigger(100, 96, QImage::Format_RGB32);
    FramePainter painter;
    EXPECT_TRUE(painter.paintIfChanged(*stage, frame));
    EXPECT_FALSE(painter.paintIfChanged(*stage, frame));
    stage->getChildAt(0)->setX(7);
    EXPECT_TRUE(painter.paintIfChanged(*stage, frame));
    EXPECT_FALSE(painter.paintIfChanged(*stage, frame));
    // The scene has not changed since the last call; the new target size alone must force a paint.
    EXPECT_TRUE(painter.paintIfChanged(*stage, bigger));
}

TEST(Renderer, DrawIntoRasterReplacesTheRootsPlacementButKeepsItsChildren) {
    auto root = Sprite::create();
    root->setX(50);
    root->setVisible(false);
    root->setAlpha(0.1);
    root->graphics().beginFill(0xFF0000);
    root->graphics().drawRect(0, 0, 2, 2);
    auto child = root->addChild(shape([](Graphics& g) {
        g.beginFill(0x0000FF);
        g.drawRect(0, 0, 2, 2);
    }));
    child->setX(2);
    Matrix down;
    down.translate(0, 1);
    Raster canvas(4, 4, true, 0);
    // The matrix takes the place of the root's own x, visibility and alpha, so the red square
    // lands at (0, 1) at full strength. The child keeps its x of 2 relative to the root and lands
    // beside it.
    canvas.draw(*root, down);
    const unsigned R = 0xFFFF0000, B = 0xFF0000FF, _ = 0;
    const unsigned expected[4][4] = {{_, _, _, _}, {R, R, B, B}, {R, R, B, B}, {_, _, _, _}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(canvas.getPixel32(x, y), expected[y][x]) << x << "," << y;
}

TEST(Renderer, StillContentPaintedFromItsPictureLooksTheSame) {
    auto stage = scene();
    // Child 0 of the stage is the panel with the badge inside it. The fractional offset and the
    // turn make the picture of it harder to reproduce than a placement on whole pixels.
    auto& badge = *stage->getChildAt(0);
    badge.setX(6.4);
    badge.setRotation(7);
    QImage first(96, 96, QImage::Format_RGB32), later(96, 96, QImage::Format_RGB32);
    FramePainter painter;
    painter.paint(*stage, first);
    // Repeated paints without a change give the painter the chance to switch to the stored
    // picture; only the last of them is compared.
    for (int frame = 0; frame < 3; ++frame)
        painter.paint(*stage, later);
    int worst = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            QRgb a = first.pixel(x, y), b = later.pixel(x, y);
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
        }
    EXPECT_LE(worst, 1);
}

TEST(Renderer, OpaqueBitmapOnWholePixelsIsCopiedCutAtTheTargetEdge) {
    auto stage = Stage::create(4, 4);
    auto picture = stage->addChild(Bitmap::create(checker()));
    picture->setX(-3);
    picture->setY(1);
    QImage frame(4, 4, QImage::Format_ARGB32_Premultiplied);
    FramePainter().paint(*stage, frame);
    Raster expected(4, 4, true, 0xFFFFFFFF);
    // At x = -3 the first three columns fall off the frame, so columns 3 to 6 and rows 0 to 2 of
    // the bitmap show from (0, 1) on. Row 0 of the frame keeps the white background.
    expected.copyPixels(*checker(), {3, 0, 4, 3}, {0, 1});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(frame.pixel(x, y), expected.getPixel32(x, y)) << x << "," << y;
}

TEST(Renderer, TintedAndFadedTextShowsItsLatestText) {
    // Stage and painter are new on each call. A reused field is the one object carried over, so an
    // old picture kept for it would show up in the second frame.
    auto frameOf = [](const QString& text, const std::shared_ptr<TextField>& reused) {
        auto stage = Stage::create(120, 40);
        auto field = reused ? reused : TextField::create();
        stage->addChild(field);
        field->setText(text);
        QImage frame(120, 40, QImage::Format_RGB32);
        FramePainter().paint(*stage, frame);
        return frame;
    };
    ColorTransform tint;
    tint.redOffset = 180;
    ColorTransform fade;
    fade.alphaMultiplier = 0.4;
    for (const ColorTransform& color : {tint, fade}) {
        auto field = TextField::create();
        field->setColorTransform(color);
        const QImage before = frameOf("Кисть", field);
        const QImage after = frameOf("Ластик", field);
        auto fresh = TextField::create();
        fresh->setColorTransform(color);
        // The first check proves that the text has an effect on the pixels at all; without it two
        // blank frames would pass the second.
        EXPECT_NE(before, after);
        EXPECT_EQ(after, frameOf("Ластик", fresh));
    }
}

TEST(Renderer, RepaintingWhatChangedGivesTheFullFramesPixels) {
    auto stage = scene();
    // The nodes are fetched before the steps run, because removing and adding children shifts the
    // indexes.
    auto panel = std::static_pointer_cast<Sprite>(stage->getChildAt(0));
    auto badge = panel->getChildAt(0);
    auto picture = std::static_pointer_cast<Bitmap>(stage->getChildAt(1));
    auto window = stage->getChildAt(3);
    auto bar = std::static_pointer_cast<Shape>(stage->getChildAt(4));
    auto hidden = stage->getChildAt(5);
    auto label = TextField::create();
    auto offStage = Shape::create();
    QImage frame(96, 96, QImage::Format_RGB32);
    FramePainter painter;
    painter.paint(*stage, frame);
    // The steps build on one another: the label is added before its text is edited, and the
    // picture is removed before it goes back in at index 0.
    const struct {
        const char* change;
        std::function<void()> apply;
    } steps[] = {
        {"move a container", [&] { panel->setX(9); }},
        {"fade a child", [&] { badge->setAlpha(0.3); }},
        {"change pixels", [&] { picture->bitmapData()->setPixel(2, 2, 0xFF0000); }},
        {"move a mask", [&] { window->setX(20); }},
        {"redraw", [&] { bar->graphics().lineTo(40, -30); }},
        {"recolour", [&] { bar->setColorTransform({}); }},
        {"show", [&] { hidden->setVisible(true); }},
        {"hide", [&] { hidden->setVisible(false); }},
        {"remove", [&] { stage->removeChild(picture); }},
        {"add", [&] { stage->addChild(label)->setText("Слой"); }},
        {"edit text", [&] { label->setText("Фон"); }},
        {"put back under the rest", [&] { stage->addChildAt(picture, 0); }},
    };
    for (const auto& step : steps) {
        step.apply();
        EXPECT_TRUE(painter.paintIfChanged(*stage, frame)) << step.change;
        QImage whole(96, 96, QImage::Format_RGB32);
        // The reference is a full paint by a new painter, while frame carries its pixels on from
        // step to step. Damage reported too small leaves old pixels in frame, and the two differ.
        FramePainter().paint(*stage, whole);
        EXPECT_EQ(frame, whole) << step.change;
    }
    badge->setX(37);
    EXPECT_TRUE(painter.paintIfChanged(*stage, frame));
    const QRect moved = painter.painted().boundingRect();
    // Moving the badge by one unit touches about 21 x 10 pixels. The limit leaves room for margins
    // but rules out repainting the whole panel, which is 50 x 36.
    EXPECT_LT(moved.width() * moved.height(), 30 * 30);
    // This shape was never added to the stage, so changing it must not cause a repaint.
    offStage->setX(5);
    EXPECT_FALSE(painter.paintIfChanged(*stage, frame));
}

namespace {

// Content that counts how often it is painted.
class Counted : public DisplayObject {
public:
    explicit Counted(Rect bounds) : bounds_(bounds) {}
    void paintContent(QPainter&, const ColorTransform&) const override { ++paints; }
    Rect contentBounds() const override { return bounds_; }
    // Mutable because paintContent is const.
    mutable int paints = 0;

private:
    Rect bounds_;
};

} // namespace

TEST(Renderer, ARepaintSkipsContentAndMaskedSubtreesOutsideTheDamage) {
    auto stage = Stage::create(96, 96);
    auto far = std::make_shared<Counted>(Rect{0, 0, 10, 10});
    // Empty bounds say nothing about where the content paints, so it cannot be skipped and is
    // painted on each repaint.
    auto boundless = std::make_shared<Counted>(Rect{});
    stage->addChild(far);
    stage->addChild(boundless);
    // Content over the whole stage that shows only through a mask in the corner.
    auto masked = std::make_shared<Counted>(Rect{0, 0, 96, 96});
    stage->addChild(masked)->setMask(stage->addChild(shape([](Graphics& g) {
        g.beginFill(0);
        g.drawRoundRect(0, 0, 10, 10, 4);
    })));
    auto dot = stage->addChild(shape([](Graphics& g) {
        g.beginFill(0x000000);
        g.drawRect(0, 0, 4, 4);
    }));
    dot->setX(80);
    QImage frame(96, 96, QImage::Format_RGB32);
    FramePainter painter;
    painter.paint(*stage, frame);
    ASSERT_EQ(far->paints, 1);
    // The damage is the dot's old and new place, both at x = 80. It lies within the masked
    // content's own bounds but outside its mask, so the mask has to be taken into account for the
    // skip.
    dot->setY(40);
    ASSERT_TRUE(painter.paintIfChanged(*stage, frame));
    EXPECT_EQ(far->paints, 1);
    EXPECT_EQ(masked->paints, 1);
    EXPECT_EQ(boundless->paints, 2);
    dot->setX(9);
    ASSERT_TRUE(painter.paintIfChanged(*stage, frame));
    EXPECT_EQ(far->paints, 1) << "the dot's damage still lies below the content";
    // The dot now covers 9 to 13 across and 8 to 12 down and overlaps the 10 x 10 corner by one
    // column and two rows. That is enough to paint both nodes there again.
    dot->setY(8);
    ASSERT_TRUE(painter.paintIfChanged(*stage, frame));
    EXPECT_EQ(far->paints, 2);
    EXPECT_EQ(masked->paints, 2);
}

TEST(Renderer, AMaskDamagesOnlyWhereItsSubtreePaints) {
    auto stage = Stage::create(96, 96);
    QImage frame(96, 96, QImage::Format_RGB32);
    FramePainter painter;
    // Painting the empty stage first makes the first step a repaint of damage and not a full
    // frame.
    painter.paint(*stage, frame);
    auto dot = shape([](Graphics& g) {
        g.beginFill(0x2040A0);
        g.drawCircle(20, 20, 4);
    });
    auto window = shape([](Graphics& g) {
        g.beginFill(0);
        g.drawRect(0, 0, 90, 90);
    });
    const struct {
        const char* change;
        std::function<void()> apply;
    } steps[] = {
        {"add a dot and its large mask", [&] { stage->addChild(dot)->setMask(stage->addChild(window)); }},
        {"move the mask across the dot", [&] { window->setX(19); }},
        {"move the mask away from the dot", [&] { window->setX(30); }},
        {"move the mask back", [&] { window->setX(1.5); }},
    };
    for (const auto& step : steps) {
        step.apply();
        ASSERT_TRUE(painter.paintIfChanged(*stage, frame)) << step.change;
        const QRect painted = painter.painted().boundingRect();
        // The dot is 8 x 8, which leaves three pixels of margin on each side. Damage taken from
        // the 90 x 90 mask would be far over the limit.
        EXPECT_LE(painted.width() * painted.height(), 14 * 14) << step.change;
        QImage whole(96, 96, QImage::Format_RGB32);
        FramePainter().paint(*stage, whole);
        EXPECT_EQ(frame, whole) << step.change;
    }
}

// Text at rest is painted from its picture; a new text, and the caret of a field being edited, show at once.
TEST(Renderer, StillTextComesFromItsPictureAndEveryChangeShows) {
    auto stage = Stage::create(120, 40);
    auto field = TextField::create();
    stage->addChild(field);
    field->setX(3.25);
    field->setText("Кисть");
    // Each call paints with a new FramePainter, so the painter itself brings nothing from one
    // frame to the next.
    const auto frame = [&] {
        QImage picture(120, 40, QImage::Format_RGB32);
        FramePainter().paint(*stage, picture);
        return picture;
    };
    // Gives the largest difference in any one colour channel; alpha is left out.
    const auto worstStep = [](const QImage& a, const QImage& b) {
        int worst = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                for (int shift : {0, 8, 16})
                    worst = std::max(worst, std::abs(int(a.pixel(x, y) >> shift & 0xFF) -
                                                     int(b.pixel(x, y) >> shift & 0xFF)));
        return worst;
    };
    const QImage direct = frame();
    frame();
    EXPECT_LE(worstStep(frame(), direct), 1) << "from the picture";
    field->setText("Ластик");
    // Compared exactly with a field that never had another text, since even a faint remnant of the
    // old picture would be wrong.
    const QImage renamed = frame();
    EXPECT_EQ(renamed, [] {
        auto fresh = Stage::create(120, 40);
        auto other = fresh->addChild(TextField::create());
        other->setX(3.25);
        other->setText("Ластик");
        QImage picture(120, 40, QImage::Format_RGB32);
        FramePainter().paint(*fresh, picture);
        return picture;
    }());
    frame();
    field->setType(TextFieldType::Input);
    // Two frames let the field come to rest again as an input field, so that gaining focus is the
    // only change before the caret is expected.
    frame();
    frame();
    stage->setFocus(field);
    EXPECT_GT(worstStep(frame(), renamed), 1) << "the caret shows";
}
