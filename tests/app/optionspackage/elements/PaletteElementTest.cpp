/*
 * Drives the colour palette on a headless stage through forced colours, mouse, wheel and touch
 * input, and checks the markers, the sampled pixels and the colours it commits. A hue comes from
 * the round picker and becomes the base colour of the square picker, whose colour is what gets
 * committed. The points of both pickers are static and outlive a palette, so the fixture resets
 * them before creating one and again afterwards. Picker positions are given in holder units from 0
 * to 78, with the centre at (39, 39).
 */
#include "app/optionspackage/elements/PaletteElement.h"
#include "app/ApplicationState.h"
#include "app/Velmora.h"
#include "app/events/AdvancedEvent.h"
#include "runtime/display/NodePath.h"
#include "runtime/display/Stage.h"
#include "runtime/host/HeadlessHost.h"

#include "Pictures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace velmora::optionspackage::elements {

using assets::paletteassets::AbstractPicker;
using assets::paletteassets::ColorPicker;
using assets::paletteassets::PalettePicker;

namespace {

// A palette with its bottom-right corner at (440, 320) of a headless stage; the colours it
// commits ("updateColor") are kept.
struct Palette : ::testing::Test {
    Palette() {
        // The reset has to come before create(), because a new palette starts from the shared
        // points that an earlier test may have moved.
        testing::resetApplicationState();
        PalettePicker::resetPoint();
        ColorPicker::resetPoint();
        // Listening starts before the palette joins the stage, since joining already commits a
        // colour and the first test expects to see exactly that one.
        listeners.push_back(host.stage().listen(Velmora::UPDATE_COLOR, [this](rt::Event& e) {
            committed.push_back(unsigned(e.as<velmora::events::AdvancedEvent>()->data().toNumber()));
        }));
        palette = PaletteElement::create();
        palette->setX(440);
        palette->setY(320);
        host.stage().addChild(palette);
    }
    ~Palette() override {
        PalettePicker::resetPoint();
        ColorPicker::resetPoint();
    }

    // The stage point over a picker's holder point.
    rt::Point over(const AbstractPicker& picker, rt::Point point) const {
        // Turning holder units into stage units through the holder keeps the tests independent of
        // the palette's position and scale.
        const auto holder = rt::NodePath::find(picker, QStringLiteral("h"));
        return holder->localToGlobal(point);
    }
    // Subtracting the holder's position gives the marker in the coordinates that over() takes, so
    // a press at holder point (0, 10) can be compared with (0, 10) directly.
    rt::Point markerOf(const AbstractPicker& picker) const {
        const auto marker = rt::NodePath::find(picker, QStringLiteral("s"));
        const auto holder = rt::NodePath::find(picker, QStringLiteral("h"));
        return {marker->x() - holder->x(), marker->y() - holder->y()};
    }
    void force(unsigned color) {
        host.stage().dispatchEvent(velmora::events::AdvancedEvent(PaletteElement::FORCE_COLOR, color, true));
    }

    rt::HeadlessHost host;
    PaletteElementPtr palette;
    std::vector<unsigned> committed;
    std::vector<rt::Listener> listeners;
};

} // namespace

TEST_F(Palette, StartsFromTheSharedPointsAndCommitsTheirColourOnTheStage) {
    EXPECT_EQ(PalettePicker::point(), PalettePicker::kInitialPoint);
    EXPECT_EQ(ColorPicker::point(), ColorPicker::kInitialPoint);
    EXPECT_EQ(palette->wheel()->palette(), palette->wheel()->sampleAt(PalettePicker::kInitialPoint));
    // The middle of the square shows the base colour itself.
    EXPECT_EQ(palette->square()->color(), palette->wheel()->palette());
    ASSERT_EQ(committed.size(), 1u);
    EXPECT_EQ(committed[0], palette->square()->color());
}

TEST_F(Palette, ForcedColoursPutTheMarkersWhereTheArtCarriesThem) {
    struct Case {
        unsigned color;
        rt::Point square;
    };
    // Pure red belongs in the middle of the square, white in its top left corner and black in its
    // bottom right corner.
    for (const Case& c : {Case{0xFF0000, {39, 39}}, Case{0xFFFFFF, {0, 0}}, Case{0x000000, {78, 78}}}) {
        committed.clear();
        force(c.color);
        EXPECT_EQ(markerOf(*palette->square()), c.square) << std::hex << c.color;
        // Not a shortcut: the square's own pixels under the marker hold the colour.
        EXPECT_EQ(palette->square()->sampleAt(c.square), c.color) << std::hex << c.color;
        EXPECT_EQ(palette->square()->color(), c.color);
        ASSERT_FALSE(committed.empty());
        // Only the last commit is compared, so a forced colour may commit more than once on the
        // way.
        EXPECT_EQ(committed.back(), c.color);
    }
    force(0xFF0000);
    // Red lies 39 degrees clockwise from straight up, on a circle of radius 30 around (39, 39).
    // That gives about (39 + 18.9, 39 - 23.3), or (57.9, 15.7). The y part is subtracted because y
    // grows downwards.
    const double angle = 39 * std::numbers::pi / 180;
    const rt::Point hue{39 + 30 * std::sin(angle), 39 - 30 * std::cos(angle)};
    EXPECT_NEAR(markerOf(*palette->wheel()).x, hue.x, 1e-9);
    EXPECT_NEAR(markerOf(*palette->wheel()).y, hue.y, 1e-9);
    EXPECT_EQ(palette->wheel()->palette(), 0xFF0000u);
}

TEST_F(Palette, AnyForcedColourIsCommittedExactly) {
    for (const unsigned color : {0x35C2B1u, 0x808080u, 0x123456u}) {
        force(color);
        // These colours are compared with the committed value and not with a pixel, so the value
        // has to come through without rounding.
        EXPECT_EQ(committed.back(), color) << std::hex << color;
    }
}

TEST_F(Palette, DraggingTheWheelBeyondItsHolderKeepsTheMarkerOnTheEdge) {
    const PalettePicker& wheel = *palette->wheel();
    host.mouseDown(over(wheel, {39, 10}));
    // Each coordinate is held to 0..78 by itself: x goes from -40 to 0 while y stays 10, and (120,
    // 200) becomes (78, 78).
    host.mouseMove(over(wheel, {-40, 10}));
    EXPECT_EQ(markerOf(wheel), (rt::Point{0, 10}));
    host.mouseMove(over(wheel, {120, 200}));
    EXPECT_EQ(markerOf(wheel), (rt::Point{78, 78}));
    EXPECT_EQ(PalettePicker::point(), (rt::Point{78, 78}));
    host.mouseUp(over(wheel, {120, 200}));
    // The button is up by now, so this move must leave the shared point where the drag ended.
    host.mouseMove(over(wheel, {39, 39}));
    EXPECT_EQ(PalettePicker::point(), (rt::Point{78, 78}));
}

TEST_F(Palette, TheWheelRetintsTheSquareAndTheLiftCommitsTheSquareColour) {
    std::vector<QString> heard;
    // Both types go into one list, which also shows their order.
    for (const QString& type : {QStringLiteral("changingColor"), QStringLiteral("colorChanged")})
        listeners.push_back(host.stage().listen(type, [&heard](rt::Event& e) { heard.push_back(e.type()); }));
    const PalettePicker& wheel = *palette->wheel();
    committed.clear();
    // Straight below the centre the wheel carries the hue 39 + 180.
    host.mouseDown(over(wheel, {39.2, 75}));
    // The square's marker still sits in the middle, where the square shows its base colour, so the
    // two agree right after the press.
    EXPECT_EQ(palette->wheel()->palette(), palette->square()->color());
    host.mouseUp(over(wheel, {39.2, 75}));
    const std::vector<QString> expected{"changingColor", "colorChanged"};
    EXPECT_EQ(heard, expected);
    // The press retints the square without committing; the single commit belongs to the lift.
    ASSERT_EQ(committed.size(), 1u);
    EXPECT_EQ(committed[0], palette->square()->color());
}

TEST_F(Palette, PinchAndWheelScaleItBetweenItsLimits) {
    EXPECT_EQ(palette->scaleX(), PaletteElement::kMinScale);
    struct Case {
        double factor;
        double scale;
    };
    // Each factor works on the scale the previous case left. 1.4 * 1.5 is 2.1, then 2.1 * 5 is
    // 10.5 and is held at 3, then 3 * 0.1 is 0.3 and is raised to 1.4, and a factor of 1 keeps it
    // there.
    for (const Case& c : {Case{1.5, 2.1}, Case{5, 3}, Case{0.1, 1.4}, Case{1, 1.4}}) {
        palette->scaleBy(c.factor);
        EXPECT_DOUBLE_EQ(palette->scaleX(), c.scale) << c.factor;
        EXPECT_DOUBLE_EQ(palette->scaleY(), c.scale) << c.factor;
    }
    const rt::Point inside = over(*palette->square(), {39, 39});
    // A wheel step of 10 takes the scale from 1.4 to 2.1, a factor of 1.5.
    host.wheel(inside, 10);
    EXPECT_DOUBLE_EQ(palette->scaleX(), 2.1);
    // Two fingers spreading from 40 to 200 units apart would make it 7 times larger.
    host.touchDown(1, {inside.x - 10, inside.y});
    host.touchDown(2, {inside.x + 30, inside.y});
    host.touchMove(2, {inside.x + 190, inside.y});
    EXPECT_DOUBLE_EQ(palette->scaleX(), 3);
    host.touchUp(1, {inside.x - 10, inside.y});
    host.touchUp(2, {inside.x + 190, inside.y});
}

TEST_F(Palette, PictureShowsTheWheelAndTheSquare) {
    rt::HeadlessHost small({300, 160});
    // The paper is added before the palette and so lies beneath it.
    auto paper = small.stage().addChild(rt::Sprite::create());
    paper->graphics().beginFill(0xF4EFE8);
    paper->graphics().drawRect(0, 0, 300, 160);
    paper->graphics().endFill();
    palette->setX(290);
    palette->setY(150);
    small.stage().addChild(palette);
    const QImage picture = small.render();
    velmora::testing::keepPicture(picture, QStringLiteral("palette"));
    // The middle of the square shows the base colour, the wheel's rim pure red at 39 degrees.
    const rt::Point middle = over(*palette->square(), {48, 30});
    const QRgb base = palette->wheel()->palette();
    const QRgb shown = picture.pixel(int(middle.x), int(middle.y));
    EXPECT_NEAR(qRed(shown), qRed(base), 3);
    EXPECT_NEAR(qGreen(shown), qGreen(base), 3);
    EXPECT_NEAR(qBlue(shown), qBlue(base), 3);
    // 0.68 radians is about 39 degrees, the same place on the rim where the forced red put its
    // marker.
    const rt::Point red = over(*palette->wheel(), {39 + 30 * std::sin(0.68), 39 - 30 * std::cos(0.68)});
    EXPECT_EQ(qRed(picture.pixel(int(red.x), int(red.y))), 255);
}

} // namespace velmora::optionspackage::elements
