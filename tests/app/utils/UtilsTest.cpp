/*
 * Checks the helpers of Utils with fixed inputs: interface tests on types and objects, padded
 * numbers, loose equality of dynamic values, random text, colour conversion and averaging, and
 * deep copies. The tests share no data, and several run a table of cases through one helper. Some
 * helpers are called on the class and others through its shared instance.
 */
#include "app/utils/Utils.h"

#include "app/utils/geom/GVector.h"
#include "runtime/core/Matrix.h"
#include "runtime/core/Record.h"

#include <QImage>
#include <gtest/gtest.h>

using velmora::utils::Utils;

namespace {

// The virtual destructor makes the type polymorphic, which a runtime cast from a Base pointer to
// the unrelated Contract needs.
struct Base {
    virtual ~Base() = default;
};
struct Contract {
    virtual ~Contract() = default;
};
struct Derived : Base, Contract {};
struct GrandChild : Derived {};

} // namespace

TEST(Utils, ImplementsInterfaceSeesBases) {
    static_assert(Utils::implementsInterface<GrandChild, Contract>());
    static_assert(!Utils::implementsInterface<Base, Contract>());
    GrandChild child;
    Base plain;
    // The pointer's own type has no link to Contract, so the answer has to come from the object
    // behind it: yes for a GrandChild, no for a plain Base.
    EXPECT_TRUE(Utils::implementsInterface<Contract>(static_cast<Base*>(&child)));
    EXPECT_FALSE(Utils::implementsInterface<Contract>(&plain));
}

TEST(Utils, FormatNumberPadsBelowTen) {
    EXPECT_EQ(Utils::formatNumber(5), "05");
    EXPECT_EQ(Utils::formatNumber(0), "00");
    // Ten is the first value that already has two digits. Longer numbers are not cut.
    EXPECT_EQ(Utils::formatNumber(10), "10");
    EXPECT_EQ(Utils::formatNumber(2024), "2024");
}

TEST(Utils, EqualsCases) {
    const rt::Value none;
    const struct {
        rt::Value a, b;
        bool expected;
        const char* what;
    } cases[] = {
        {rt::List{1, 2}, rt::List{2, 1}, false, "lists in another order"},
        {rt::List{1, rt::List{"x"}}, rt::List{1, rt::List{"x"}}, true, "nested lists"},
        {rt::List{1}, rt::List{1, 2}, false, "lists of other lengths"},
        {rt::Record{{"a", 1}}, rt::Record{{"a", 1}, {"b", 2}}, false, "b has more fields"},
        {rt::Record{{"a", 1}, {"b", 2}}, rt::Record{{"a", 1}}, false, "a has more fields"},
        {rt::Record{{"a", rt::Record{{"c", "x"}}}}, rt::Record{{"a", rt::Record{{"c", "x"}}}}, true,
         "nested"},
        {rt::List{}, rt::Record{}, false, "list against record"},
        {0, none, false, "0 against none"},
        {none, none, true, "two nones"},
        {0, false, true, "0 against false"},
        {"", 0, true, "empty text against 0"},
        {0, "0", false, "0 against the text 0"},
        {1, "1", false, "different kinds"},
        {true, 1, false, "Boolean against number"},
        {"ab", "ab", true, "equal texts"},
        {2.5, 2.5, true, "equal numbers"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::equals(c.a, c.b), c.expected) << c.what;
}

TEST(Utils, GetRandomUsesTheAlphabet) {
    EXPECT_EQ(Utils::getRandom(0), "");
    // The length makes the counts below meaningful. A character with a share of 1/61 is expected
    // about 656 times in 40000, so finding no Y or j shows that they are not in the alphabet. T is
    // expected about 1311 times, well above one and a half times the count of A, about 984.
    const QString text = Utils::getRandom(40000);
    EXPECT_EQ(text.size(), 40000);
    EXPECT_FALSE(text.contains('Y'));
    EXPECT_FALSE(text.contains('j'));
    for (QChar c : text)
        ASSERT_TRUE(c.isLetterOrNumber()) << int(c.unicode());
    // "T" sits twice in the alphabet: about 2/61 of the characters against 1/61 for the others. At
    // this length the margin is several standard deviations wide, so the check does not flake.
    EXPECT_GT(text.count('T'), text.count('A') * 3 / 2);
    EXPECT_EQ(Utils::instance().getRandomString(8).size(), 8);
}

TEST(Utils, RGBtoHSVCases) {
    // Channels run from 0 to 255, hue is in degrees, and saturation and value run from 0 to 1. For
    // 255, 0, 128 the hue is 60 * (0 - 128) / 255, about -30.12, and adding 360 brings it into
    // range. Grey and black have no spread between channels, so their hue and saturation are 0.
    const struct {
        double r, g, b, h, s, v;
    } cases[] = {
        {255, 0, 0, 0, 1, 1},
        {0, 0, 255, 240, 1, 1},
        {0, 255, 0, 120, 1, 1},
        {128, 128, 128, 0, 0, 128.0 / 255},
        {255, 0, 128, 360 - 30.117647058823529, 1, 1},
        {0, 0, 0, 0, 0, 0},
        {255, 255, 0, 60, 1, 1},
    };
    for (const auto& c : cases) {
        const auto [h, s, v] = Utils::RGBtoHSV(c.r, c.g, c.b);
        EXPECT_NEAR(h, c.h, 1e-9) << c.r << "," << c.g << "," << c.b;
        EXPECT_DOUBLE_EQ(s, c.s);
        EXPECT_DOUBLE_EQ(v, c.v);
    }
}

TEST(Utils, AverageColorTruncatesEachChannel) {
    QImage picture(2, 1, QImage::Format_ARGB32_Premultiplied);
    picture.setPixel(0, 0, qRgb(255, 0, 10));
    picture.setPixel(1, 0, qRgb(0, 1, 13));
    // Each channel is summed, divided by the two pixels and cut: red 255 / 2 gives 127 (0x7F),
    // green 1 / 2 gives 0, blue 23 / 2 gives 11 (0x0B). The alpha byte stays 0, and a null image
    // also gives 0.
    EXPECT_EQ(Utils::averageColor(picture), 0x7F000BU);
    EXPECT_EQ(Utils::averageColor(QImage()), 0U);
}

TEST(Utils, ClonesAreIndependent) {
    auto matrix = std::make_shared<rt::Matrix>(rt::Matrix{2, 0, 0, 2, 5, 6});
    auto shared = std::make_shared<QImage>(1, 1, QImage::Format_RGB32);
    const rt::Value source = rt::Record{{"list", rt::List{1, rt::Record{{"x", "y"}}}},
                                        {"m", rt::Value::ref(matrix)},
                                        {"raster", rt::Value::ref(shared)}};
    // All three ways of copying must give equal content in new containers, both for the outer
    // record and for the list inside it. The image is passed on as the same object.
    for (const rt::Value& copy : {Utils::cloneObject(source), Utils::instance().getObjectClone(source),
                                  Utils::instance().clone_obj(source)}) {
        EXPECT_EQ(copy.record()->get("list"), source.record()->get("list"));
        EXPECT_NE(copy.record(), source.record());
        EXPECT_NE(copy.record()->get("list").list(), source.record()->get("list").list());
        EXPECT_EQ(copy.record()->get("raster").as<QImage>(), shared);
    }
    // For clone_obj the matrix is checked as well: it has to be a new object with equal values,
    // unlike the image. A plain number comes back unchanged.
    const rt::Value byHand = Utils::instance().clone_obj(source);
    ASSERT_TRUE(byHand.record()->get("m").as<rt::Matrix>());
    EXPECT_NE(byHand.record()->get("m").as<rt::Matrix>(), matrix);
    EXPECT_EQ(*byHand.record()->get("m").as<rt::Matrix>(), *matrix);
    EXPECT_EQ(Utils::instance().clone_obj(7), rt::Value(7));
}
