/*
 * Checks how a text field turns markup and formats into fonts, measurements and pixels. Most tests
 * build a field, let it lay itself out and compare its sizes with Qt's metrics for the font that
 * the registry resolves, so the shipped fonts are loaded once before the first test. Where the
 * look matters, the field is rendered on white and the remaining colours are counted or whole
 * pictures compared. Sizes are in pixels, and text ranges leave out their end index.
 */
#include "runtime/text/TextField.h"
#include "runtime/render/Renderer.h"
#include "runtime/text/FontRegistry.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace rt {
// Found by GoogleTest through the namespace of the type, so it must stay in rt; it makes a failed
// comparison of formats readable.
void PrintTo(const TextFormat& f, std::ostream* os) {
    const auto field = [os](const char* name, const auto& value) {
        *os << name << '=';
        // A property without a value prints as "-", which tells "unset or mixed" apart from false
        // or 0.
        if (value)
            *os << *value << ' ';
        else
            *os << "- ";
    };
    *os << "font=" << f.font.value_or("-").toStdString() << ' ';
    field("size", f.size);
    field("color", f.color);
    field("bold", f.bold);
    field("italic", f.italic);
    field("underline", f.underline);
    *os << "align=" << (f.align ? int(*f.align) : -1);
}
} // namespace rt

namespace {

using rt::FontRegistry;
using rt::TextField;
using rt::TextFieldAutoSize;
using rt::TextFormat;

class TextFieldTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FontRegistry::loadFolder(VELMORA_MEDIA_DIR "/fonts"); }

    // Lays out markup in a field that grows to fit, so its width and height follow the text.
    static std::shared_ptr<TextField> field(const QString& html,
                                            TextFieldAutoSize autoSize = TextFieldAutoSize::Left) {
        auto f = TextField::create();
        f->setAutoSize(autoSize);
        f->setHtmlText(html);
        return f;
    }

    static QImage render(const rt::DisplayObject& node, const rt::ColorTransform& color = {}) {
        // The extra pixel keeps the fraction that the conversion to int cuts off: a width of 40.6
        // gives 41 columns.
        QImage image(int(node.width()) + 1, int(node.height()) + 1, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        rt::Renderer::render(painter, node, {}, color, true);
        return image;
    }

    // The colours other than white on the picture, with how many pixels have each.
    static QMap<QRgb, int> ink(const QImage& image) {
        // Antialiased edges count as colours of their own, so one black word yields many shades of
        // grey.
        QMap<QRgb, int> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    ++colours[image.pixel(x, y)];
        return colours;
    }
};

TEST_F(TextFieldTest, FontSizeInMarkupIsPixels) {
    struct Case {
        const char* markup;
        double pixels;
    };
    // Quoted, unquoted and upper-case attributes all count. Size 7 means 7 pixels, not the largest
    // step of HTML's 1 to 7 scale, and text without a size gets 12.
    for (const Case c :
         {Case{"<font size='55'>Share</font>", 55}, Case{"<font color='#353535' size=\"31\">x</font>", 31},
          Case{"<FONT SIZE=10><b>Go</b></FONT>", 10}, Case{"<font size='7'>a</font>", 7},
          Case{"<font size='44' style='color:#ff0000'>a</font>", 44}, Case{"<b>plain</b>", 12}}) {
        const auto f = field(c.markup);
        EXPECT_EQ(f->getTextFormat(0).size, c.pixels) << c.markup;
        const QFont font = FontRegistry::font(*f->getTextFormat(0).font, c.pixels);
        EXPECT_EQ(QFontInfo(font).pixelSize(), c.pixels) << c.markup;
        EXPECT_NEAR(f->textHeight(), QFontMetricsF(font).lineSpacing(), 1.0) << c.markup;
    }
}

TEST_F(TextFieldTest, ShareCaptionFirstLineIsTallerThanSecond) {
    const auto f =
        field("<font color='#353535' size='55'>Share</font><br><font color='#606060' size='31'>your "
              "masterpiece</font>");
    ASSERT_EQ(f->numLines(), 2);
    // The line break takes index 5, so "Share" is 0 to 5 and the second line starts at 6.
    const TextFormat first = f->getTextFormat(0, 5), second = f->getTextFormat(6, 21);
    EXPECT_EQ(first.size, 55);
    EXPECT_EQ(first.color, 0x353535u);
    EXPECT_EQ(second.size, 31);
    EXPECT_EQ(second.color, 0x606060u);
    // The markup names no face, so the heights are measured with the default one.
    const QFontMetricsF big(FontRegistry::font("Times New Roman", 55)),
        small(FontRegistry::font("Times New Roman", 31));
    EXPECT_NEAR(f->textHeight(), big.lineSpacing() + small.lineSpacing(), 2.0);
    EXPECT_EQ(f->text(), "Share\nyour masterpiece");
}

TEST_F(TextFieldTest, RequestedFontsResolveToShippedFaces) {
    struct Case {
        const char* requested;
        const char* family;
    };
    // Lookup ignores case, as "courier new" shows, and an unknown or empty name falls back to
    // Liberation Sans.
    for (const Case c : {Case{"Arial", "Liberation Sans"}, Case{"Times New Roman", "Liberation Serif"},
                         Case{"courier new", "Liberation Mono"}, Case{"Segoe Print", "Liberation Sans"},
                         Case{"DejaVu Sans", "DejaVu Sans"}, Case{"", "Liberation Sans"}}) {
        const QFont font = FontRegistry::font(c.requested, 20);
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), c.family) << c.requested;
        // The returned font must already name the shipped family, leaving the platform nothing to
        // substitute.
        EXPECT_TRUE(info.exactMatch()) << c.requested;
        EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0x0416))) << c.requested << ": no Cyrillic";
    }
}

TEST_F(TextFieldTest, CyrillicTextInkTheRasterWithTheShippedFace) {
    auto f = TextField::create();
    f->setAutoSize(TextFieldAutoSize::Left);
    f->setDefaultTextFormat({.font = "Arial", .size = 28, .color = 0x000000});
    f->setText(QStringLiteral("Поделиться"));
    // The format reports the resolved family, not the name that was asked for.
    EXPECT_EQ(f->getTextFormat().font, "Liberation Sans");
    const QFont used = FontRegistry::font("Arial", 28);
    for (QChar c : f->text())
        EXPECT_TRUE(QFontMetrics(used).inFont(c));
    // Counts distinct shades, not pixels: glyphs with smooth edges give many, an empty picture
    // none.
    EXPECT_GT(ink(render(*f)).size(), 10);
}

TEST_F(TextFieldTest, MarkupRoundTripKeepsEveryRun) {
    for (const char* markup :
         {"<font color='#909090'>Because,</font> <font color='#151515'>include <b>.jpg</b> here.<br>Thank "
          "you!</font>",
          "<b><font color='#CECECE'>Share <font color='#FCFCFC'>Tessaro</font>:</font></b>",
          "<font face='Courier New' size='16'><i>a</i> <u>b</u> &lt;c&gt; &amp; '</font>", "two  spaces"}) {
        const auto original = field(markup);
        // The written markup may differ from the input in form, so the comparison is between the
        // first and second writing, then character by character.
        const auto copy = field(original->htmlText());
        EXPECT_EQ(copy->text(), original->text()) << markup;
        EXPECT_EQ(copy->htmlText(), original->htmlText()) << markup;
        for (int i = 0; i < original->length(); ++i)
            EXPECT_EQ(copy->getTextFormat(i), original->getTextFormat(i)) << markup << " at " << i;
    }
}

TEST_F(TextFieldTest, AutoSizeKeepsTheNamedEdge) {
    struct Case {
        TextFieldAutoSize autoSize;
        double anchor; // 0 left edge, 0.5 centre, 1 right edge stays put
    };
    for (const Case c : {Case{TextFieldAutoSize::Left, 0}, Case{TextFieldAutoSize::Center, 0.5},
                         Case{TextFieldAutoSize::Right, 1}}) {
        auto f = TextField::create();
        f->setX(100);
        f->setAutoSize(c.autoSize);
        f->setText("hello world");
        // The box is 2 pixels larger than the text on each side, hence 4 in both directions.
        EXPECT_DOUBLE_EQ(f->boxWidth(), f->textWidth() + 4);
        EXPECT_DOUBLE_EQ(f->boxHeight(), f->textHeight() + 4);
        // A new field is 100 wide, so at x 100 its edges are 100 and 200. For Right the anchor is
        // 1 and the right edge must stay at 200: a box 64 wide would move to x 136. For Center the
        // middle stays at 150.
        EXPECT_NEAR(f->x() + c.anchor * f->boxWidth(), 100 + c.anchor * 100, 1e-9);
    }
}

TEST_F(TextFieldTest, FixedBoxAndWordWrap) {
    auto f = TextField::create();
    f->setWidth(80);
    f->setHeight(30);
    f->setText("a rather long line of words");
    // Without wrapping the text runs past the box on one line, and the box keeps its size.
    EXPECT_EQ(f->numLines(), 1);
    EXPECT_EQ(f->boxWidth(), 80);
    EXPECT_GT(f->textWidth(), 80);
    f->setWordWrap(true);
    // With word wrap on, automatic sizing leaves the width alone and fits just the height.
    f->setAutoSize(TextFieldAutoSize::Left);
    EXPECT_GT(f->numLines(), 1);
    EXPECT_EQ(f->boxWidth(), 80);
    // The 80 wide box less its 4 pixels of margin leaves 76 for a line.
    EXPECT_LE(f->textWidth(), 76);
    EXPECT_DOUBLE_EQ(f->boxHeight(), f->textHeight() + 4);
    EXPECT_DOUBLE_EQ(f->height(), f->boxHeight());
}

TEST_F(TextFieldTest, AppliedFormatTouchesOnlyItsRange) {
    auto f = TextField::create();
    f->setDefaultTextFormat({.font = "Arial", .size = 20, .color = 0x112233});
    f->setText("abcdef");
    // Sets just the size and weight of "cd"; properties without a value leave the existing ones as
    // they are.
    f->setTextFormat({.size = 30, .bold = true}, 2, 4);
    EXPECT_EQ(f->getTextFormat(0, 2),
              (TextFormat{"Liberation Sans", 20, 0x112233u, false, false, false, rt::TextAlign::Left}));
    EXPECT_EQ(f->getTextFormat(2, 4).size, 30);
    EXPECT_EQ(f->getTextFormat(2, 4).bold, true);
    // Over a mixed range a property has a value when all characters agree: sizes 20 and 30 leave
    // it empty, while the shared colour is still reported.
    const TextFormat mixed = f->getTextFormat(0, 6);
    EXPECT_FALSE(mixed.size.has_value());
    EXPECT_FALSE(mixed.bold.has_value());
    EXPECT_EQ(mixed.color, 0x112233u);
    // Without a range the format goes to the whole text.
    f->setTextFormat({.color = 0xFF0000});
    EXPECT_EQ(f->getTextFormat().color, 0xFF0000u);
}

TEST_F(TextFieldTest, ColourTransformRecoloursTheText) {
    const auto f = field("<font color='#000000' size='30'>Ink</font>");
    rt::ColorTransform red;
    red.setColor(0xFF0000);
    const auto colours = ink(render(*f, red));
    // Without any ink the loop below would pass with nothing checked.
    ASSERT_FALSE(colours.isEmpty());
    // Red ink blended over white keeps red at 255 while green and blue drop together, so edge
    // pixels are pinks that pass too.
    for (auto it = colours.begin(); it != colours.end(); ++it)
        EXPECT_TRUE(qRed(it.key()) == 255 && qGreen(it.key()) == qBlue(it.key())) << std::hex << it.key();
    rt::ColorTransform half;
    half.alphaMultiplier = 0.5;
    const auto faded = ink(render(*f, half));
    EXPECT_EQ(std::ranges::min(faded.keys(), {}, [](QRgb c) { return qRed(c); }) >= 120, true);
}

TEST_F(TextFieldTest, PasswordPaintsOneMaskPerCharacter) {
    auto secret = TextField::create();
    secret->setAutoSize(TextFieldAutoSize::Left);
    secret->setDisplayAsPassword(true);
    secret->setText("hunter2");
    auto stars = TextField::create();
    stars->setAutoSize(TextFieldAutoSize::Left);
    // Seven stars for the seven letters of "hunter2"; equal pictures show that the mask is a star
    // and that the layout follows the mask, not the hidden letters.
    stars->setText("*******");
    EXPECT_EQ(secret->text(), "hunter2");
    EXPECT_EQ(render(*secret), render(*stars));
}

} // namespace
