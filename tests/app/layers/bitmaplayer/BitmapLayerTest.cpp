/*
 * Checks the raster a bitmap layer owns and the layer's place in a static list of live layers. The
 * raster is sized from the owner's document when the layer is created, and can then be cleared,
 * compared or replaced. Clearing keeps the same raster object, while replacing it disposes of the
 * old one. The list holds plain pointers, so a layer has to leave it both when destroyed and when
 * merely released.
 */
#include "app/layers/bitmaplayer/BitmapLayer.h"

#include "support/ControllerStandIn.h"

#include <gtest/gtest.h>

using velmora::layers::bitmaplayer::BitmapLayer;
using velmora::testing::ControllerStandIn;

namespace {

constexpr unsigned kWhite = 0xFFFFFFFF;

// The comparison raster takes its size from the argument, so only the pixels and the opaque format
// can make the result false.
bool allWhite(const rt::Raster& raster) {
    return raster.equals(rt::Raster(raster.width(), raster.height(), false, kWhite));
}

class BitmapLayerTest : public ::testing::Test {
protected:
    // The fractional height shows that the raster is cut to whole pixels: 700.5 becomes 700.
    void SetUp() override { owner->setDocumentSize({0, 0, 480, 700.5}); }

    std::shared_ptr<ControllerStandIn> owner = ControllerStandIn::create();
};

TEST_F(BitmapLayerTest, NewLayerIsOpaqueWhiteInWholeDocumentPixelsAndKeepsItsSize) {
    auto layer = BitmapLayer::create(*owner);
    const auto raster = layer->bitmap();
    EXPECT_EQ(raster->width(), 480);
    EXPECT_EQ(raster->height(), 700);
    EXPECT_FALSE(raster->transparent());
    EXPECT_TRUE(allWhite(*raster));
    EXPECT_TRUE(layer->is_ok());
    EXPECT_EQ(&layer->velmora(), owner.get());
    EXPECT_EQ(layer->d_o(), layer);
    EXPECT_EQ(BitmapLayer::list(), std::vector<BitmapLayer*>{layer.get()});

    // The document's size counts only at creation; a later change leaves the existing raster
    // alone.
    owner->setDocumentSize({0, 0, 300, 200});
    EXPECT_EQ(layer->bitmap(), raster);
    EXPECT_EQ(raster->width(), 480);
    EXPECT_EQ(raster->height(), 700);
}

TEST_F(BitmapLayerTest, ClearPaintsTheSameRasterOpaqueWhite) {
    auto layer = BitmapLayer::create(*owner);
    const auto raster = layer->bitmap();
    raster->fillRect({10, 10, 50, 50}, 0xFF102030);
    // The last pixel of the 480 by 700 raster, to show that clearing reaches the far corner.
    raster->setPixel32(479, 699, 0xFF000000);
    layer->clear();
    EXPECT_EQ(layer->bitmap(), raster);
    EXPECT_TRUE(allWhite(*raster));
}

TEST_F(BitmapLayerTest, HasUpdatesUnlessComparedWithAnEqualRaster) {
    auto layer = BitmapLayer::create(*owner);
    const auto copy = layer->bitmap()->clone();
    auto changed = layer->bitmap()->clone();
    changed->setPixel32(5, 5, 0xFF00FF00);
    const std::pair<const char*, rt::Value> cases[] = {
        {"none", rt::Value()},
        {"exact copy", rt::Value::ref(copy)},
        {"one pixel changed", rt::Value::ref(changed)},
        {"one pixel narrower", rt::Value::ref(std::make_shared<rt::Raster>(479, 700, false, kWhite))},
        {"not a raster", rt::Value(QStringLiteral("picture"))},
    };
    // Matched to the cases by index, so both lists must change together. Anything that cannot be
    // compared, such as no value or a text, counts as updated.
    const bool expected[] = {true, false, true, true, true};
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(layer->hasUpdates(cases[i].second), expected[i]) << cases[i].first;
}

TEST_F(BitmapLayerTest, WritingTheBitmapAdoptsTheRasterAndReleasesTheOldOne) {
    auto layer = BitmapLayer::create(*owner);
    const auto old = layer->bitmap();
    auto replacement = std::make_shared<rt::Raster>(100, 40, false, 0xFF336699);
    layer->setBitmap(replacement);
    EXPECT_EQ(layer->bitmap(), replacement);
    // The old raster is disposed of even though this test still holds it, so a pointer kept from
    // before the write must not be drawn from.
    EXPECT_TRUE(old->disposed());
    const rt::Rect bounds = layer->getBounds(layer.get());
    EXPECT_EQ(bounds, (rt::Rect{0, 0, 100, 40}));

    // Writing the raster the layer already has must not dispose of it as the old one.
    layer->setBitmap(replacement);
    EXPECT_FALSE(replacement->disposed());
}

TEST_F(BitmapLayerTest, DestroyLeavesTheListAndTheParentOnceAndKeepsTheRaster) {
    auto holder = rt::Sprite::create();
    auto placed = holder->addChild(BitmapLayer::create(*owner));
    auto loose = BitmapLayer::create(*owner);
    EXPECT_EQ(BitmapLayer::list(), (std::vector<BitmapLayer*>{placed.get(), loose.get()}));

    placed->destroy();
    loose->destroy();
    // A second destroy() must do no harm, even to a layer that never had a parent.
    loose->destroy();
    EXPECT_TRUE(BitmapLayer::list().empty());
    EXPECT_EQ(holder->numChildren(), 0);
    EXPECT_FALSE(placed->is_ok());
    EXPECT_FALSE(loose->is_ok());
    // Unlike a replacement, destroying the layer leaves its raster usable.
    EXPECT_FALSE(placed->bitmap()->disposed());
}

TEST_F(BitmapLayerTest, AGoneLayerLeavesTheList) {
    // The returned pointer is dropped at the end of this statement, so the layer goes without
    // destroy() being called and must not leave a dangling pointer in the list.
    BitmapLayer::create(*owner);
    EXPECT_TRUE(BitmapLayer::list().empty());
}

} // namespace
