#include "app/tools/texttool/TextTool.h"
#include "app/HeadlessVelmora.h"
#include "app/history/NewTimeMachine.h"
#include "app/history/ToolEntry.h"
#include "app/tools/texttool/TextToolField.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/input/KeyTable.h"
#include "runtime/input/SimulatedSoftKeyboard.h"
#include "runtime/text/FontRegistry.h"
#include "support/ControllerStandIn.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QRect>
#include <gtest/gtest.h>

namespace velmora::testing {
namespace {

using history::NewTimeMachine;
using tools::texttool::TextTool;
using tools::texttool::TextToolField;

constexpr unsigned kWhite = 0xFFFFFFFF;

// The text tool in the running application on a 480 x 800 screen, driven by taps and keys; positions
// are in document pixels. A simulated soft keyboard of 300 pixels rises from the bottom when asked.
class TextToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<rt::SimulatedSoftKeyboard>(300);
        keyboard = owned.get();
        rt::SoftKeyboard::install(std::move(owned));
    }
    void TearDown() override { rt::SoftKeyboard::install(nullptr); }

    void start(bool touch = false) {
        ASSERT_NO_FATAL_FAILURE(app.start({480, 800}, touch));
        app.controller->selectToolById(QStringLiteral("text"));
        ASSERT_EQ(app.controller->activeToolClass(), &TextTool::type());
        touch_ = touch;
    }

    void tap(rt::Point document) {
        const rt::Point at = app.screen(document);
        if (touch_) {
            app.host().touchDown(7, at);
            app.host().touchUp(7, at);
        } else {
            app.host().mouseDown(at);
            app.host().mouseUp(at);
        }
    }
    // Keys as the scripted `type` step presses them.
    void type(const QString& text) {
        for (const QChar ch : text)
            app.host().key(rt::KeyTable::byName(QString(ch)).value_or(rt::KeyStroke{0, ch.unicode()}));
    }
    void key(const char* name) { app.host().key(*rt::KeyTable::byName(QString::fromLatin1(name))); }
    void wait(std::int64_t ms) { app.host().advance(ms); }
    // Types text at a tap and taps far away to commit it, then lets the field go.
    void place(rt::Point at, const QString& text) {
        tap(at);
        type(text);
        tap({at.x < 240 ? 460.0 : 10.0, 690});
        wait(TextToolField::kReleaseDelayMs);
    }
    void setOption(const char* name, double value) {
        TextTool::type().optionsHolder().set(QString::fromLatin1(name), value);
    }

    // The fields shown on the layer.
    std::vector<std::shared_ptr<TextToolField>> fields() const {
        std::vector<std::shared_ptr<TextToolField>> found;
        const auto& layer = *app.controller->bitmapLayer();
        for (int i = 0; i < layer.numChildren(); ++i)
            if (auto field = std::dynamic_pointer_cast<TextToolField>(layer.getChildAt(i)))
                found.push_back(field);
        return found;
    }
    // The smallest rectangle holding every pixel of the canvas that is not white.
    QRect ink() const {
        QRect box;
        const rt::Raster& canvas = app.canvas();
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (canvas.getPixel32(x, y) != kWhite)
                    box |= QRect(x, y, 1, 1);
        return box;
    }
    // The darkest red channel of the canvas.
    int darkest() const {
        int least = 255;
        const rt::Raster& canvas = app.canvas();
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                least = std::min(least, int((canvas.getPixel32(x, y) >> 16) & 0xFF));
        return least;
    }

    HeadlessVelmora app;
    rt::SimulatedSoftKeyboard* keyboard = nullptr;

private:
    bool touch_ = false;
};

class TextToolInputTest : public TextToolTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TextToolInputTest, TwoLettersAreDrawnAtTheFirstTapAsOneImpactAndTheSecondTapStartsNothing) {
    ASSERT_NO_FATAL_FAILURE(start(GetParam()));
    app.setColor(0x3355AA);
    tap({100, 200});
    ASSERT_EQ(fields().size(), 1u);
    const auto field = fields().front();
    EXPECT_EQ(TextToolField::activeField(), field);
    EXPECT_TRUE(field->textField()->hasFocus());
    EXPECT_EQ(field->textField()->type(), rt::TextFieldType::Input);
    EXPECT_EQ(keyboard->requests() > 0, true);
    EXPECT_DOUBLE_EQ(field->x(), 100);
    EXPECT_DOUBLE_EQ(field->y(), 200 - 56 / 2.0) << "the tap is on the middle of the first line";
    type(QStringLiteral("Hi"));
    EXPECT_EQ(field->textField()->text(), QStringLiteral("Hi"));
    EXPECT_EQ(ink(), QRect()) << "nothing reaches the raster while typing";

    tap({300, 420});
    EXPECT_TRUE(fields().empty());
    EXPECT_EQ(TextToolField::activeField(), field) << "held for a moment after the editing";
    const auto strokes = filedStrokes();
    ASSERT_EQ(strokes.size(), 1u) << "the second tap starts no text";
    const tools::Impact& impact = strokes.front()->entryPoints();
    ASSERT_EQ(impact.size(), 2u);
    EXPECT_EQ(impact[0].get("impact").toText(), QStringLiteral("text"));
    const rt::Record& text = impact[1];
    EXPECT_EQ(text.get("p").record()->get("x").toNumber(), 100);
    EXPECT_EQ(text.get("p").record()->get("y").toNumber(), 200);
    EXPECT_GT(text.get("t").toNumber(), impact[0].get("t").toNumber());
    EXPECT_EQ(text.get("font").toText(), QStringLiteral("Arial"));
    EXPECT_EQ(text.get("size").toNumber(), 56);
    EXPECT_EQ(text.get("color").toNumber(), 0x3355AA);
    EXPECT_EQ(text.get("intensity").toNumber(), 1);
    EXPECT_EQ(text.get("class").toText(), QStringLiteral("TextToolField"));
    for (const char* flag : {"bold", "italic", "underline"})
        EXPECT_FALSE(text.get(flag).toBool()) << flag;
    EXPECT_TRUE(text.get("text").toText().contains(QStringLiteral(">Hi<")))
        << text.get("text").toText().toStdString();

    const QRect drawn = ink();
    EXPECT_GE(drawn.left(), 100);
    EXPECT_LT(drawn.left(), 110);
    EXPECT_LT(drawn.top(), 200);
    EXPECT_GT(drawn.bottom(), 200);
    EXPECT_LT(drawn.right(), 200) << "nothing near the second tap";

    wait(TextToolField::kReleaseDelayMs);
    EXPECT_EQ(TextToolField::activeField(), nullptr);
    tap({300, 420});
    EXPECT_EQ(fields().size(), 1u) << "once released, a tap starts a new text";
}

// Nothing keeps a field once its text is drawn, yet taps during the release delay still start nothing.
TEST_P(TextToolInputTest, AnEndedFieldGoesAtOnceWhileTheReleaseDelayHoldsTaps) {
    ASSERT_NO_FATAL_FAILURE(start(GetParam()));
    tap({100, 200});
    type(QStringLiteral("Hi"));
    const std::weak_ptr<TextToolField> field = TextToolField::activeField();
    ASSERT_FALSE(field.expired());

    tap({300, 420});
    EXPECT_TRUE(field.expired()) << "the waiting release does not hold the field";
    EXPECT_EQ(TextToolField::activeField(), nullptr);
    EXPECT_TRUE(fields().empty()) << "the tap that ended the editing starts no text";
    wait(TextToolField::kReleaseDelayMs - 10);
    tap({300, 420});
    EXPECT_TRUE(fields().empty()) << "nor does one within the release delay";
    wait(10);
    tap({300, 420});
    EXPECT_EQ(fields().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, TextToolInputTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Touch" : "Mouse"; });

TEST_F(TextToolTest, AnEmptyFieldIsAbandonedWithNothingDrawnOrRecorded) {
    ASSERT_NO_FATAL_FAILURE(start());
    tap({100, 200});
    tap({300, 420});
    EXPECT_TRUE(fields().empty());
    EXPECT_TRUE(filedStrokes().empty());
    EXPECT_EQ(ink(), QRect());
    EXPECT_FALSE(NewTimeMachine::globalBounds());
}

TEST_F(TextToolTest, EscapeCommitsAsATapElsewhereDoes) {
    ASSERT_NO_FATAL_FAILURE(start());
    tap({100, 200});
    type(QStringLiteral("ok"));
    key("ESCAPE");
    EXPECT_TRUE(fields().empty());
    EXPECT_EQ(filedStrokes().size(), 1u);
    EXPECT_NE(ink(), QRect());
}

TEST_F(TextToolTest, APressOnTheFieldStaysThere) {
    ASSERT_NO_FATAL_FAILURE(start());
    tap({100, 200});
    type(QStringLiteral("Hello"));
    int reached = 0;
    const rt::Listener canvasPresses = app.controller->documentContainer()->layerContainer()->listen(
        rt::MouseEvent::MOUSE_DOWN, [&reached](rt::Event&) { ++reached; });
    const auto field = fields().front();
    const rt::Rect box = field->textField()->getBounds(&app.host().stage());
    app.host().mouseDown({box.x + 4, box.y + box.height / 2});
    app.host().mouseUp({box.x + 4, box.y + box.height / 2});
    EXPECT_EQ(reached, 0);
    EXPECT_TRUE(field->textField()->hasFocus()) << "still editing";
    EXPECT_EQ(field->textField()->caretIndex(), 0) << "the press moved the caret to the start";
    type(QStringLiteral(">"));
    EXPECT_EQ(field->textField()->text(), QStringLiteral(">Hello"));
}

// Font size 6 + 100 x the size option.
TEST_F(TextToolTest, TheSizeOptionGivesTheFontSizeInPixels) {
    ASSERT_NO_FATAL_FAILURE(start());
    struct Case {
        double option, pixels;
    };
    for (const Case c : {Case{0.005, 6.5}, Case{0.5, 56}, Case{1, 106}}) {
        SCOPED_TRACE(c.option);
        app.controller->bitmapLayer()->clear();
        setOption("size", c.option);
        place({40, 300}, QStringLiteral("H"));
        const auto strokes = filedStrokes();
        EXPECT_DOUBLE_EQ(strokes.back()->entryPoints()[1].get("size").toNumber(), c.pixels);
        // A capital is 0.688 of the font size tall in the shipped face; sizes are whole pixels.
        EXPECT_NEAR(ink().height(), 0.688 * c.pixels, 1.5);
    }
}

TEST_F(TextToolTest, HalfIntensityDrawsTheTextAtHalfOpacity) {
    ASSERT_NO_FATAL_FAILURE(start());
    place({40, 300}, QStringLiteral("W"));
    const auto full = app.canvas().clone();
    app.controller->bitmapLayer()->clear();
    setOption("intensity", 0.5);
    place({40, 300}, QStringLiteral("W"));
    EXPECT_EQ(filedStrokes().back()->entryPoints()[1].get("intensity").toNumber(), 0.5);
    ASSERT_EQ(int(full->getPixel32(0, 0)), int(kWhite));
    int worst = 0;
    for (int y = 250; y < 360; ++y)
        for (int x = 30; x < 120; ++x) {
            const int opaque = int(full->getPixel32(x, y) & 0xFF);
            const int half = int(app.canvas().getPixel32(x, y) & 0xFF);
            worst = std::max(worst, std::abs(half - (255 + opaque) / 2));
        }
    EXPECT_LE(worst, 1);
    EXPECT_NEAR(darkest(), 127, 1);
}

// One text placed by the user: its colour and options, where it was tapped and what was typed ('\n'
// presses Enter).
struct PlacedText {
    unsigned color;
    double intensity;
    double size;
    rt::Point at;
    const char* typed;
};

struct TwoTexts {
    const char* name;
    PlacedText first, second;
};

void PrintTo(const TwoTexts& texts, std::ostream* out) {
    *out << texts.name;
}

class TextReplayTest : public TextToolTest, public ::testing::WithParamInterface<TwoTexts> {
protected:
    void placeText(const PlacedText& text) {
        app.setColor(text.color);
        setOption("intensity", text.intensity);
        setOption("size", text.size);
        tap(text.at);
        const QStringList lines = QString::fromUtf8(text.typed).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                key("ENTER");
            type(lines[i]);
        }
        tap({400, 690});
        wait(TextToolField::kReleaseDelayMs);
    }
};

// Undo, redo and seeking rebuild the canvas from the record: the same glyphs at the same place, also
// when an earlier text was of another size.
TEST_P(TextReplayTest, UndoRedoAndSeekingRedrawTheSamePixels) {
    ASSERT_NO_FATAL_FAILURE(start());
    placeText(GetParam().first);
    const auto first = app.canvas().clone();
    placeText(GetParam().second);
    const auto live = app.canvas().clone();
    ASSERT_FALSE(live->equals(*first));

    NewTimeMachine::undo();
    EXPECT_TRUE(app.canvas().equals(*first));
    NewTimeMachine::undo();
    EXPECT_EQ(ink(), QRect());
    NewTimeMachine::redo();
    EXPECT_TRUE(app.canvas().equals(*first));
    NewTimeMachine::redo();
    EXPECT_TRUE(app.canvas().equals(*live));
    NewTimeMachine::setProgress(0);
    NewTimeMachine::setProgress(1);
    EXPECT_TRUE(app.canvas().equals(*live));
    EXPECT_TRUE(fields().empty()) << "replayed fields leave the layer";
    EXPECT_EQ(TextToolField::activeField(), nullptr) << "a replayed field is never the active one";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextReplayTest,
    ::testing::Values(TwoTexts{"TwoLinesAfterAWord",
                               {0xC03020, 0.7, 0.5, {30, 120}, "Привет,"},
                               {0x206040, 0.7, 0.3, {60, 300}, "two\nlines"}},
                      TwoTexts{"MiddleSizeAfterTheLargest",
                               {0x000000, 1, 1, {20, 120}, "HIH"},
                               {0x000000, 1, 0.5, {20, 250}, "default"}}),
    [](const auto& info) { return std::string(info.param.name); });

// After an undo the text undone stays ahead until a new text is filed: a field left empty files
// nothing, so redo still brings the undone text back.
TEST_F(TextToolTest, OnlyAFiledTextCutsTheTextsAheadOfAnUndo) {
    ASSERT_NO_FATAL_FAILURE(start());
    struct Case {
        const char* typed;
        bool cuts;
    };
    for (const Case c : {Case{"", false}, Case{"b", true}}) {
        SCOPED_TRACE(c.typed);
        place({30, 120}, QStringLiteral("a"));
        place({30, 300}, QStringLiteral("c"));
        const auto live = app.canvas().clone();
        NewTimeMachine::undo();
        ASSERT_FALSE(app.canvas().equals(*live));

        place({240, 220}, QString::fromLatin1(c.typed));
        const auto strokes = filedStrokes();
        ASSERT_EQ(strokes.size(), 2u);
        EXPECT_EQ(strokes.back()->entryPoints()[1].get("text").toText().contains(QStringLiteral(">c<")),
                  !c.cuts);
        NewTimeMachine::redo();
        EXPECT_EQ(app.canvas().equals(*live), !c.cuts) << "redo brings the undone text back";
        EXPECT_EQ(NewTimeMachine::currentPosition(), NewTimeMachine::globalBounds()->finish);

        app.controller->bitmapLayer()->clear();
        NewTimeMachine::reset();
    }
}

// On a touch screen the soft keyboard rises over the bottom 300 pixels; the interface moves up so
// the field sits in the middle of what is left, and moves back once the text is committed.
TEST_F(TextToolTest, TheInterfaceMovesTheFieldClearOfTheSoftKeyboard) {
    ASSERT_NO_FATAL_FAILURE(start(true));
    struct Case {
        double tapY;
        double shift;
    };
    // Visible height 500: the middle of the field's height goes to 250 screen pixels, the shift
    // staying between -300 and 0.
    for (const Case c : {Case{100, 0}, Case{350, -1}, Case{650, -300}}) {
        SCOPED_TRACE(c.tapY);
        tap({200, c.tapY});
        const auto field = fields().front();
        const double middle = field->textField()->localToGlobal({0, field->textField()->boxHeight() / 2}).y;
        if (c.shift == -1)
            EXPECT_NEAR(middle, 250, 1e-6);
        else
            EXPECT_DOUBLE_EQ(app.controller->y(), c.shift);
        EXPECT_LE(app.controller->y(), 0);
        EXPECT_LT(middle, 500) << "above the keyboard";
        type(QStringLiteral("a"));
        tap({10, c.tapY + 100}); // above the keyboard, on the shifted canvas
        EXPECT_EQ(filedStrokes().size(), 1u) << "the tap went to the field's commit";
        EXPECT_DOUBLE_EQ(app.controller->y(), 0);
        app.controller->bitmapLayer()->clear();
        NewTimeMachine::reset();
        wait(TextToolField::kReleaseDelayMs);
    }
}

// "Arial" is drawn with the shipped metric-compatible face, which has real glyphs for Latin and
// Cyrillic: a missing one would be drawn as a box that still inks the canvas.
TEST_F(TextToolTest, TheDefaultFontIsAShippedFaceWithLatinAndCyrillicGlyphs) {
    ASSERT_NO_FATAL_FAILURE(start());
    tap({100, 200});
    const QString font = fields().front()->textField()->defaultTextFormat().font.value_or(QString());
    EXPECT_EQ(font, QStringLiteral("Arial"));
    const QFont face = rt::FontRegistry::font(font, 56);
    EXPECT_EQ(QFontInfo(face).family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(QFontInfo(face).exactMatch());
    const QFontMetrics metrics(face);
    for (const QChar ch : QStringLiteral("Привет, world ЁёЩщЫыЭэЮюЯя"))
        EXPECT_TRUE(metrics.inFont(ch)) << QString(ch).toStdString();
}

// The field keeps its tool alive while the text is typed; that must not keep the layer, its raster and
// the tool alive after the application is gone.
TEST(TextToolLifetime, AFieldLeftOpenLetsTheApplicationGo) {
    std::weak_ptr<rt::DisplayObject> layer;
    std::weak_ptr<TextToolField> field;
    {
        HeadlessVelmora app;
        ASSERT_NO_FATAL_FAILURE(app.start());
        app.controller->selectToolById(QStringLiteral("text"));
        app.host().mouseDown(app.screen({100, 100}));
        app.host().mouseUp(app.screen({100, 100}));
        field = TextToolField::activeField();
        layer = app.controller->bitmapLayer();
        ASSERT_FALSE(field.expired());
    }
    EXPECT_TRUE(field.expired());
    EXPECT_TRUE(layer.expired());
}

// A controller that makes no field for the text record: the tap does nothing further.
TEST(TextToolWithoutAField, ATapRecordsNothing) {
    resetApplicationState();
    const auto stage = rt::Stage::create(200, 120);
    const auto owner = ControllerStandIn::painting(200, 120);
    owner->buildsTextFields = false;
    stage->addChild(owner);
    auto tool = std::make_shared<TextTool>(nullptr, rt::Record{});
    tool->begin(*owner, {});
    EXPECT_EQ(tool->field(), nullptr);
    EXPECT_EQ(TextToolField::activeField(), nullptr);
    tool->destroy();
    tool.reset();
    EXPECT_TRUE(filedStrokes().empty());
    EXPECT_TRUE(owner->raster().equals(rt::Raster(200, 120, false)));
    resetApplicationState();
}

} // namespace
} // namespace velmora::testing
