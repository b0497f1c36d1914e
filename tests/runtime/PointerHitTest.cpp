#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

#include "runtime/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

template <class T> std::shared_ptr<T> filled(std::shared_ptr<T> node, const QString& name, Rect r) {
    node->setName(name);
    node->graphics().beginFill(0x336699);
    node->graphics().drawRect(r.x, r.y, r.width, r.height);
    node->graphics().endFill();
    return node;
}

// A 200 x 200 stage covered by "bg", with one band of test nodes every 20 units of y.
struct HitScene {
    StagePtr stage = Stage::create(200, 200);
    HitScene() {
        stage->setName("stage");
        stage->addChild(filled(Sprite::create(), "bg", {0, 0, 200, 200}));

        auto panel = stage->addChild(filled(Sprite::create(), "panel", {0, 0, 200, 20}));
        panel->setMouseEnabled(false); // no target, but its button takes the pointer
        panel->addChild(filled(Sprite::create(), "btn", {0, 0, 50, 20}));
        panel->addChild(filled(Shape::create(), "deco", {60, 0, 40, 20}));

        auto group = stage->addChild(filled(Sprite::create(), "group", {}));
        group->setMouseChildren(false); // answers for its children
        group->addChild(filled(Sprite::create(), "inner", {0, 20, 50, 20}));
        auto disabled = group->addChild(filled(Sprite::create(), "disabled", {60, 20, 40, 20}));
        disabled->setMouseEnabled(false);

        stage->addChild(filled(Sprite::create(), "hidden", {0, 40, 50, 20}))->setVisible(false);

        auto masked = stage->addChild(filled(Sprite::create(), "masked", {0, 60, 200, 20}));
        masked->setMask(stage->addChild(filled(Shape::create(), "maskShape", {0, 60, 50, 20})));

        stage->addChild(filled(Sprite::create(), "off", {0, 80, 50, 20}))->setMouseEnabled(false);

        auto round = stage->addChild(Sprite::create());
        round->setName("round");
        round->graphics().beginFill(0);
        round->graphics().drawCircle(10, 110, 10);

        auto closed = stage->addChild(filled(Sprite::create(), "closed", {}));
        closed->setMouseEnabled(false);
        closed->setMouseChildren(false);
        closed->addChild(filled(Sprite::create(), "closedChild", {0, 120, 50, 20}));
    }
    QString at(double x, double y) const {
        auto hit = stage->hitTestInteractive({x, y});
        return hit ? hit->name() : QString("none");
    }
};

} // namespace

TEST(PointerHit, TopmostInteractiveNodeHonouringMouseFlagsVisibilityAndMasks) {
    HitScene scene;
    const std::tuple<double, double, const char*> cases[] = {
        {25, 10, "btn"},    // interactive child of a container that is not mouseEnabled
        {80, 10, "stage"},  // a shape in that container counts for the nearest ancestor taking input
        {25, 30, "group"},  // mouseChildren false: the container answers
        {80, 30, "group"},  // even for a child that is not mouseEnabled itself
        {25, 50, "bg"},     // invisible
        {25, 70, "masked"}, // inside the mask, which lies on top but is never hit itself
        {100, 70, "bg"},    // outside the mask
        {25, 90, "stage"},  // not mouseEnabled: its content counts for its parent
        {10, 110, "round"}, // on the circle
        {19, 101, "bg"},    // in its bounds but off the circle
        {25, 130, "bg"},    // neither mouseEnabled nor mouseChildren: the whole subtree is transparent
        {250, 250, "none"}, // off everything
    };
    for (const auto& [x, y, expected] : cases)
        EXPECT_EQ(scene.at(x, y), expected) << x << "," << y;
}

TEST(PointerHit, TransformsAreFollowedDownTheTree) {
    auto stage = Stage::create(200, 200);
    auto holder = stage->addChild(Sprite::create());
    holder->setX(100);
    holder->setScaleX(2);
    holder->setRotation(90);
    auto target = holder->addChild(filled(Sprite::create(), "t", {0, 0, 10, 10}));
    // Local (0..10, 0..10) lies at x 90..100, y 0..20 on the stage.
    EXPECT_EQ(stage->hitTestInteractive({95, 15}), target);
    EXPECT_EQ(stage->hitTestInteractive({105, 5}), nullptr);
}

TEST(PointerHit, ContentThatTakesNoInputCountsForTheNearestAncestorThatDoes) {
    auto stage = Stage::create(200, 200);
    stage->addChild(filled(Sprite::create(), "below", {0, 0, 200, 200}));
    auto button = stage->addChild(filled(Sprite::create(), "button", {0, 0, 100, 40}));
    auto label = button->addChild(filled(Sprite::create(), "label", {20, 10, 150, 20}));
    label->setMouseEnabled(false);
    auto inner = label->addChild(filled(Sprite::create(), "inner", {20, 50, 20, 20}));
    inner->setMouseEnabled(false);
    auto icon = button->addChild(filled(Sprite::create(), "icon", {60, 0, 20, 20}));
    const std::tuple<double, double, const char*> cases[] = {
        {30, 20, "button"},  // on the label over the plate
        {150, 20, "button"}, // on the label beyond the plate
        {30, 60, "button"},  // two levels of content without input
        {70, 10, "icon"},    // a child that takes input is the target itself
        {150, 100, "below"}, // off the button
    };
    for (const auto& [x, y, expected] : cases)
        EXPECT_EQ(stage->hitTestInteractive({x, y})->name(), expected) << x << "," << y;
}

TEST(PointerHit, ANodeSquashedToNothingHitsNothingNorDoItsChildren) {
    const struct { double scaleX, scaleY; } squashes[] = {{0, 0}, {0, 1}, {1, 0}};
    for (const auto& squash : squashes) {
        auto stage = Stage::create(200, 200);
        stage->addChild(filled(Sprite::create(), "below", {0, 0, 200, 200}));
        // Content around local (-100, -100), where a singular inverse sends every point.
        auto popup = stage->addChild(filled(Sprite::create(), "popup", {-120, -120, 240, 240}));
        popup->setX(100);
        popup->setY(100);
        popup->addChild(filled(Sprite::create(), "child", {-120, -120, 240, 240}));
        popup->setScaleX(squash.scaleX);
        popup->setScaleY(squash.scaleY);
        for (Point p : {Point{10, 10}, Point{100, 100}, Point{190, 150}}) {
            EXPECT_EQ(stage->hitTestInteractive(p)->name(), "below") << squash.scaleX << "," << squash.scaleY;
            EXPECT_FALSE(popup->hitTestPoint(p.x, p.y, true));
        }
        popup->setScaleX(0.5);
        popup->setScaleY(0.5);
        EXPECT_EQ(stage->hitTestInteractive({100, 100})->name(), "child");
    }
}
