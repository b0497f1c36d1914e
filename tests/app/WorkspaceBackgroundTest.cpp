/*
 * Checks how the workspace background is tiled, resized and placed: first the tiling arithmetic
 * alone, then a bare background under a headless host, and last the background inside the running
 * application. The fixture's tests call updateSize before they read the raster or the logo's
 * place, and they move time with host.advance, so the logo's removal can be pinned to the
 * millisecond. The backdrop that fills a stage is tested apart, with a plain plate as its art.
 */
#include "HeadlessVelmora.h"
#include "app/DocumentContainerBackground.h"
#include "app/userinterface/AppBackground.h"
#include "app/userinterface/BackgroundPattern.h"
#include "app/utils/Tiling.h"
#include "runtime/display/Shape.h"
#include "runtime/host/HeadlessHost.h"

#include <gtest/gtest.h>
#include <set>

namespace velmora::testing {
namespace {

TEST(WorkspaceBackground, A480By700WorkspaceHoldsFiveColumnsAndElevenRowsTheLastCut) {
    const auto cells = utils::Tiling::cells(480, 700, 100, 64);
    std::set<double> columns, rows;
    for (const rt::Rect& cell : cells) {
        columns.insert(cell.x);
        rows.insert(cell.y);
    }
    EXPECT_EQ(columns.size(), 5u);
    EXPECT_EQ(rows.size(), 11u);
    EXPECT_EQ(cells.size(), 55u);
    // The last cell starts at 4 * 100 = 400 and 10 * 64 = 640, which leaves 480 - 400 = 80 across
    // and 700 - 640 = 60 down.
    EXPECT_EQ(cells.back(), (rt::Rect{400, 640, 80, 60})) << "the last row 60 high, the last column 80 wide";
}

struct Background : ::testing::Test {
    // The clock starts afresh before the background schedules its logo's removal.
    Background() {
        rt::Clock::reset();
        background = DocumentContainerBackground::create();
    }
    ~Background() override { rt::Clock::reset(); }
    rt::HeadlessHost host;
    std::shared_ptr<DocumentContainerBackground> background;
};

TEST_F(Background, TheRasterRepeatsTheTileFromTheTopLeft) {
    background->updateSize(480, 700);
    const auto& raster = background->pattern()->bitmapData();
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(raster->width(), 480);
    EXPECT_EQ(raster->height(), 700);
    const userinterface::BackgroundPattern tile;
    ASSERT_EQ(tile.width(), 100);
    ASSERT_EQ(tile.height(), 64);
    // The far corner (479, 699) must show tile pixel (79, 59), and (405, 645), inside the last cut
    // cell, must show (5, 5).
    for (const auto& [x, y] : {std::pair{0, 0}, {170, 70}, {479, 699}, {405, 645}})
        EXPECT_EQ(raster->getPixel32(x, y), tile.raster().getPixel32(x % 100, y % 64)) << x << "," << y;
    EXPECT_EQ(background->getChildIndex(background->pattern()), 0) << "beneath everything else";
}

TEST_F(Background, AResizeToTheSameSizeKeepsTheRasterAndAnotherSizeReplacesIt) {
    background->updateSize(480, 700);
    // Held by value, so it still names the first raster once the resize to 701 has put another in
    // its place.
    const auto first = background->pattern()->bitmapData();
    background->updateSize(480, 700);
    EXPECT_EQ(background->pattern()->bitmapData(), first);
    background->updateSize(480, 701);
    EXPECT_NE(background->pattern()->bitmapData(), first);
    EXPECT_TRUE(first->disposed()) << "the old raster is released";
}

TEST_F(Background, TheLogoStandsInTheMiddleAndIsGoneThreeSecondsAfterStartDespiteAResize) {
    background->updateSize(480, 700);
    ASSERT_NE(background->logo(), nullptr);
    EXPECT_EQ(background->logo(), background->getChildByName(QStringLiteral("bglogo_cl")));
    EXPECT_EQ(background->logo()->x(), 240);
    EXPECT_EQ(background->logo()->y(), 350);
    host.advance(1500);
    background->updateSize(601, 901);
    // Half of 601 by 901 is 300.5 by 450.5; the logo lands on the whole pixel below.
    EXPECT_EQ(background->logo()->x(), 300);
    EXPECT_EQ(background->logo()->y(), 450);
    // At 1500 + 1499 = 2999 ms the logo is still up and one more removes it, so the resize did not
    // restart the countdown.
    host.advance(1499);
    EXPECT_NE(background->logo(), nullptr);
    host.advance(1);
    EXPECT_EQ(background->logo(), nullptr);
    EXPECT_EQ(background->getChildByName(QStringLiteral("bglogo_cl")), nullptr);
    background->updateSize(480, 700);
    EXPECT_EQ(background->numChildren(), 1);
}

// A 300 x 500 plate standing for the backdrop's art.
rt::DisplayObjectPtr plate() {
    auto shape = rt::Shape::create();
    shape->graphics().beginFill(0x808080);
    shape->graphics().drawRect(0, 0, 300, 500);
    shape->graphics().endFill();
    return shape;
}

TEST(AppBackgroundTest, A300By500BackdropOnA450By800StageIsScaledBy1Point6AndPlacedAtMinus15) {
    rt::HeadlessHost host({450, 800});
    const auto backdrop = userinterface::AppBackground::create(plate());
    EXPECT_EQ(backdrop->size(), (rt::Rect{0, 0, 300, 500}));
    host.stage().addChild(backdrop);
    EXPECT_DOUBLE_EQ(backdrop->scaleX(), 1.6);
    EXPECT_DOUBLE_EQ(backdrop->scaleY(), 1.6);
    // The larger of 450 / 300 = 1.5 and 800 / 500 = 1.6 decides, so the width becomes 480 and the
    // excess is split: (450 - 480) / 2 = -15.
    EXPECT_EQ(backdrop->x(), -15);
    EXPECT_EQ(backdrop->y(), 0);
    EXPECT_DOUBLE_EQ(backdrop->width(), 480);
    backdrop->cover(1000, 600);
    EXPECT_DOUBLE_EQ(backdrop->scaleX(), 1000.0 / 300);
    // Now the width decides, 3.33 against 600 / 500 = 1.2; the height grows to 1666.67 and y is
    // floor(-533.33) = -534.
    EXPECT_EQ(backdrop->y(), std::floor((600 - 500 * 1000.0 / 300) / 2)) << "cut at top and bottom";
}

TEST(WorkspaceBackgroundInApp, TheBackgroundMovesDownWithTheOptionsPanel) {
    HeadlessVelmora app;
    ASSERT_NO_FATAL_FAILURE(app.start());
    const auto& container = app.controller->documentContainer();
    EXPECT_EQ(container->getChildIndex(container->background()), 0);
    for (const double offset : {0.0, 0.04, 0.5, 1.0}) {
        container->setOptionsOffset(offset);
        EXPECT_DOUBLE_EQ(container->background()->y(), 150 * offset) << offset;
    }
    const auto raster = container->background()->pattern()->bitmapData();
    EXPECT_EQ(raster->width(), int(std::ceil(container->size().width)));
    EXPECT_EQ(raster->height(), int(std::ceil(container->size().height)));
}

} // namespace
} // namespace velmora::testing
