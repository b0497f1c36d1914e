/*
 * Builds small trees of sprites and shapes and compares bounds, coordinates, hits and colours with
 * values worked out by hand. Each node keeps its own transform, and the results come from chaining
 * these transforms between a node and the requested space. Masks cut bounds and hits, and alpha
 * and colour are combined from parent to child in a similar way. The last test ties property
 * changes to the scene revision, which has to grow when something visible changes.
 */
#include "runtime/core/SceneRevision.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

// Rotation goes through sine and cosine, so 90 degrees does not give exact zeros, and the sides
// are compared with a small tolerance.
void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.width, expected.width, 1e-9);
    EXPECT_NEAR(actual.height, expected.height, 1e-9);
}

// The filled rectangle starts at the origin, so its size is also its right and bottom edge in its
// own space.
ShapePtr box(double w, double h) {
    auto s = Shape::create();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

// root > a (at 100,50, turned 90 degrees) > b (at 10,0, scaled 2 x 0.5) > 10 x 20 box.
// The box spans 10..30 x 0..10 in a, so 90..100 x 60..80 in root.
struct Nested {
    // Each member adds itself to the one before, so the order of declaration builds the tree.
    SpritePtr root = Sprite::create();
    SpritePtr a = root->addChild(Sprite::create());
    SpritePtr b = a->addChild(Sprite::create());
    ShapePtr leaf = b->addChild(box(10, 20));
    Nested() {
        a->setX(100);
        a->setY(50);
        a->setRotation(90);
        b->setX(10);
        b->setScaleX(2);
        b->setScaleY(0.5);
    }
};

} // namespace

TEST(DisplayGeometry, BoundsInEachSpaceOfANestedRotatedScaledTree) {
    Nested t;
    struct Case {
        const DisplayObject* node;
        const DisplayObject* space;
        Rect expected;
    };
    // A null space gives the same result as the root, which has no parent and no transform of its
    // own. The last case goes the other way: the bounds are taken from the root down into the
    // leaf, which needs the inverse of the whole chain.
    const Case cases[] = {
        {t.leaf.get(), t.leaf.get(), {0, 0, 10, 20}}, {t.leaf.get(), t.b.get(), {0, 0, 10, 20}},
        {t.leaf.get(), t.a.get(), {10, 0, 20, 10}},   {t.leaf.get(), t.root.get(), {90, 60, 10, 20}},
        {t.leaf.get(), nullptr, {90, 60, 10, 20}},    {t.a.get(), t.a.get(), {10, 0, 20, 10}},
        {t.root.get(), t.leaf.get(), {0, 0, 10, 20}},
    };
    for (const auto& c : cases)
        expectRect(c.node->getBounds(c.space), c.expected);
    // Width and height are measured in the parent's space. Inside a the content is 20 x 10, and
    // the quarter turn swaps the two.
    EXPECT_NEAR(t.a->width(), 10, 1e-9);
    EXPECT_NEAR(t.a->height(), 20, 1e-9);
}

TEST(DisplayGeometry, LocalToGlobalAndBackThroughTheTree) {
    Nested t;
    // The point (10, 20) becomes (30, 10) in a through the scale and offset of b. The quarter turn
    // then maps it to (100 - 10, 50 + 30) = (90, 80). The last point lies outside the box, as
    // conversion does not depend on the content.
    const std::pair<Point, Point> cases[] = {
        {{0, 0}, {100, 60}}, {{10, 20}, {90, 80}}, {{10, 0}, {100, 80}}, {{-5, 4}, {98, 50}}};
    for (const auto& [local, global] : cases) {
        Point g = t.leaf->localToGlobal(local);
        EXPECT_NEAR(g.x, global.x, 1e-9);
        EXPECT_NEAR(g.y, global.y, 1e-9);
        Point back = t.leaf->globalToLocal(global);
        EXPECT_NEAR(back.x, local.x, 1e-9);
        EXPECT_NEAR(back.y, local.y, 1e-9);
    }
}

TEST(DisplayGeometry, MatrixAndPropertiesStayOneTransform) {
    auto s = Sprite::create();
    s->setRotation(270);
    // Rotation is normalised, so 270 degrees reads as -90.
    EXPECT_DOUBLE_EQ(s->rotation(), -90);
    Matrix mirrored;
    // The matrix takes its angle in radians while the property uses degrees, so 0.5 reads as about
    // 28.65. The negative scale must come back as -3: taking just the lengths of the matrix
    // columns would give 3 and lose the mirroring.
    mirrored.createBox(2, -3, 0.5, 7, 8);
    s->setMatrix(mirrored);
    EXPECT_NEAR(s->scaleX(), 2, 1e-9);
    EXPECT_NEAR(s->scaleY(), -3, 1e-9);
    EXPECT_NEAR(s->rotation(), 0.5 * 180 / 3.14159265358979323846, 1e-9);
    EXPECT_EQ(s->x(), 7);
    s->setRotation(s->rotation()); // rebuilding from the parts gives the same matrix back
    EXPECT_NEAR(s->matrix().c, mirrored.c, 1e-9);
    EXPECT_NEAR(s->matrix().d, mirrored.d, 1e-9);
}

TEST(DisplayGeometry, NumericPropertiesByName) {
    auto s = Sprite::create();
    s->addChild(box(10, 20));
    // Rotation last: width and height read the rotated bounds.
    const std::pair<const char*, double> cases[] = {{"x", 3},        {"y", -4},       {"scaleX", 2},
                                                    {"scaleY", 0.5}, {"alpha", 0.25}, {"width", 40},
                                                    {"height", 5},   {"rotation", 30}};
    // Each value is read back right after it is set, because later ones overwrite earlier ones: a
    // width of 40 on a box 10 wide changes scaleX from 2 to 4.
    for (const auto& [name, value] : cases) {
        EXPECT_TRUE(s->setNumericProperty(name, value)) << name;
        EXPECT_NEAR(*s->numericProperty(name), value, 1e-9) << name;
    }
    EXPECT_FALSE(s->setNumericProperty("colour", 1));
    EXPECT_FALSE(s->numericProperty("colour"));
}

TEST(DisplayGeometry, SettingWidthAndHeightScales) {
    auto s = Sprite::create();
    s->addChild(box(10, 20));
    s->setWidth(25);
    s->setHeight(10);
    // The scale is the wanted size divided by the unscaled one: 25 / 10 = 2.5 and 10 / 20 = 0.5.
    // An empty sprite has no size to divide by, so its scale stays at 1.
    EXPECT_DOUBLE_EQ(s->scaleX(), 2.5);
    EXPECT_DOUBLE_EQ(s->scaleY(), 0.5);
    auto empty = Sprite::create();
    empty->setWidth(10); // nothing to scale
    EXPECT_EQ(empty->scaleX(), 1);
}

TEST(DisplayGeometry, MaskCutsBoundsAndShapeHits) {
    auto parent = Sprite::create();
    auto content = parent->addChild(Sprite::create());
    content->addChild(box(100, 100));
    auto clip = parent->addChild(box(30, 30));
    clip->setX(10);
    clip->setY(10);
    content->setMask(clip);
    EXPECT_EQ(clip->maskedObject(), content.get());
    // The content spans 0..100 and the mask 10..40 on both axes, so just the mask's area remains.
    // The point (60, 60) is inside the content but outside the mask.
    expectRect(content->getBounds(parent.get()), {10, 10, 30, 30});
    EXPECT_TRUE(content->hitTestPoint(20, 20, true));
    EXPECT_FALSE(content->hitTestPoint(60, 60, true));
    // Removing the mask clears the link on both sides, and the full content can be hit again.
    content->setMask(nullptr);
    EXPECT_EQ(clip->maskedObject(), nullptr);
    EXPECT_TRUE(content->hitTestPoint(60, 60, true));
}

TEST(DisplayGeometry, HitTestPointByBoundsOrByShape) {
    auto root = Sprite::create();
    auto ring = root->addChild(Shape::create());
    ring->graphics().beginFill(0);
    ring->graphics().drawCircle(50, 50, 50);
    ring->setX(100);
    // In the circle's own space this point is (3, 3), about 66 from the centre with a radius of
    // 50. It is inside the bounding box but outside the shape. The fill counts although endFill
    // was never called.
    EXPECT_TRUE(ring->hitTestPoint(103, 3, false));
    EXPECT_FALSE(ring->hitTestPoint(103, 3, true));
    EXPECT_TRUE(ring->hitTestPoint(150, 50, true));
    ring->setVisible(false); // visibility does not matter here
    EXPECT_TRUE(ring->hitTestPoint(150, 50, true));
}

TEST(DisplayGeometry, BitmapBoundsAreItsRaster) {
    auto bitmap = Bitmap::create(std::make_shared<Raster>(8, 6));
    bitmap->setScaleX(2);
    expectRect(bitmap->getBounds(nullptr), {0, 0, 16, 6});
    // The point is converted into the raster's own space, where x = 15 becomes 7.5 and is still
    // inside the width of 8.
    EXPECT_TRUE(bitmap->hitTestPoint(15, 5, true));
    bitmap->setBitmapData(nullptr);
    EXPECT_TRUE(bitmap->getBounds(nullptr).isEmpty());
}

TEST(DisplayGeometry, ConcatenatedAlphaAndColour) {
    auto root = Sprite::create();
    auto child = root->addChild(Sprite::create());
    root->setAlpha(0.5);
    child->setAlpha(0.5);
    ColorTransform red;
    red.redOffset = 10;
    red.redMultiplier = 0.5;
    // Setting the colour transform must not undo the alpha set before: 0.5 * 0.5 still gives 0.25
    // at the end, also as the alpha multiplier.
    root->setColorTransform(red);
    ColorTransform inner;
    inner.redOffset = 20;
    child->setColorTransform(inner);
    ColorTransform c = child->concatenatedColorTransform();
    EXPECT_DOUBLE_EQ(child->concatenatedAlpha(), 0.25);
    EXPECT_DOUBLE_EQ(c.alphaMultiplier, 0.25);
    EXPECT_DOUBLE_EQ(c.redMultiplier, 0.5);
    // The child's transform is applied first and the parent's to its result: 20 * 0.5 + 10 = 20.
    // The opposite order would give 30.
    EXPECT_DOUBLE_EQ(c.redOffset, 20);
}

TEST(DisplayGeometry, VisualChangesBumpTheSceneRevision) {
    auto s = Sprite::create();
    // The changes run in this order on one sprite, so the child removed by index 0 is the one
    // added just before.
    const std::function<void()> changes[] = {
        [&] { s->setX(1); },
        [&] { s->setScaleY(2); },
        [&] { s->setAlpha(0.5); },
        [&] { s->setVisible(false); },
        [&] { s->addChild(Sprite::create()); },
        [&] { s->removeChildAt(0); },
        [&] { s->setMask(Shape::create()); },
    };
    for (const auto& change : changes) {
        auto before = SceneRevision::current();
        change();
        EXPECT_GT(SceneRevision::current(), before);
    }
    auto before = SceneRevision::current();
    // x is already 1 from the first change. Setting an equal value must not raise the revision, as
    // nothing looks different.
    s->setX(1);
    EXPECT_EQ(SceneRevision::current(), before);
}
