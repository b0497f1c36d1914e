/*
 * Drives an input text field with simulated keys and input method events, then checks its text,
 * selection, laid-out size and change events. The fixture puts the field on a stage and gives it
 * focus, so keys sent to the router end up in it; input method events skip the router and go
 * straight to the field. The change count runs on through a test, so an expected number is the
 * total so far, not that of the last step.
 */
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/input/InputRouter.h"
#include "runtime/text/FontRegistry.h"
#include "runtime/text/TextField.h"

#include <QInputMethodEvent>
#include <gtest/gtest.h>

namespace {

using rt::KeyboardEvent;
using rt::TextField;

// An input field focused on a stage, with its "change" events counted.
class TextFieldEditingTest : public ::testing::Test {
protected:
    // Loaded once for the whole suite, since the width and box checks measure laid-out text.
    static void SetUpTestSuite() { rt::FontRegistry::loadFolder(VELMORA_MEDIA_DIR "/fonts"); }

    void SetUp() override {
        field->setType(rt::TextFieldType::Input);
        field->setAutoSize(rt::TextFieldAutoSize::Left);
        stage->addChild(field);
        stage->setFocus(field);
        changes = field->listen(rt::Event::CHANGE, [this](rt::Event&) { ++changeCount; });
    }

    // Sends one key press per UTF-16 unit, with the upper-case character as the key code and the
    // character itself as the character code: 'a' goes out as 65 and 97.
    void type(const QString& text) {
        for (QChar c : text)
            input.keyDown(c.toUpper().unicode(), c.unicode());
    }
    void key(unsigned code, Qt::KeyboardModifiers modifiers = {}) { input.keyDown(code, 0, modifiers); }
    std::pair<int, int> selection() const {
        return {field->selectionBeginIndex(), field->selectionEndIndex()};
    }

    rt::StagePtr stage = rt::Stage::create(480, 800);
    rt::InputRouter input{stage};
    rt::TextFieldPtr field = TextField::create();
    // Keeps the change listener registered; dropping the token would end the counting.
    rt::Listener changes;
    int changeCount = 0;
};

TEST_F(TextFieldEditingTest, TypingAndBackspaceRaiseChangeEachTime) {
    type("ab");
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(changeCount, 2);
    key(KeyboardEvent::BACKSPACE);
    EXPECT_EQ(field->text(), "a");
    EXPECT_EQ(field->caretIndex(), 1);
    EXPECT_EQ(changeCount, 3);
    key(KeyboardEvent::BACKSPACE);
    key(KeyboardEvent::BACKSPACE); // nothing left to delete
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(changeCount, 4);
}

TEST_F(TextFieldEditingTest, KeySequences) {
    constexpr auto shift = Qt::ShiftModifier;
    struct Step {
        unsigned keyCode;
        Qt::KeyboardModifiers modifiers;
    };
    struct Case {
        const char* name;
        std::vector<Step> keys;
        const char* typedAfter;
        const char* text;
        std::pair<int, int> selection;
    };
    // The expectations count from a caret at 3, the end of "abc". Two LEFTs take it to 1, so X
    // gives "aXbc" with the caret at 2. With shift the anchor stays at 3 and the selection is 1 to
    // 3; a plain LEFT then collapses it to its start, 1, instead of stepping on to 0.
    const std::vector<Case> cases{
        {"left twice then type", {{KeyboardEvent::LEFT, {}}, {KeyboardEvent::LEFT, {}}}, "X", "aXbc", {2, 2}},
        {"shift-left selects",
         {{KeyboardEvent::LEFT, shift}, {KeyboardEvent::LEFT, shift}},
         "",
         "abc",
         {1, 3}},
        {"typing replaces selection",
         {{KeyboardEvent::HOME, {}}, {KeyboardEvent::RIGHT, shift}},
         "Z",
         "Zbc",
         {1, 1}},
        {"delete at home", {{KeyboardEvent::HOME, {}}, {KeyboardEvent::DELETE, {}}}, "", "bc", {0, 0}},
        {"delete at end does nothing", {{KeyboardEvent::DELETE, {}}}, "", "abc", {3, 3}},
        {"backspace removes selection",
         {{KeyboardEvent::HOME, shift}, {KeyboardEvent::BACKSPACE, {}}},
         "",
         "",
         {0, 0}},
        {"left collapses selection",
         {{KeyboardEvent::LEFT, shift}, {KeyboardEvent::LEFT, shift}, {KeyboardEvent::LEFT, {}}},
         "",
         "abc",
         {1, 1}},
        {"end after home", {{KeyboardEvent::HOME, {}}, {KeyboardEvent::END, {}}}, "d", "abcd", {4, 4}},
        {"enter in a single line", {{KeyboardEvent::ENTER, {}}}, "", "abc", {3, 3}},
    };
    for (const Case& c : cases) {
        // The cases share one field, so setting the text must also bring the caret back to the
        // end: "delete at home" leaves it at 0 and the next case expects 3.
        field->setText("abc");
        for (const Step& step : c.keys)
            key(step.keyCode, step.modifiers);
        type(c.typedAfter);
        EXPECT_EQ(field->text(), c.text) << c.name;
        EXPECT_EQ(selection(), c.selection) << c.name;
    }
}

TEST_F(TextFieldEditingTest, MultilineEnterBreaksTheLine) {
    field->setMultiline(true);
    type("ab");
    key(KeyboardEvent::ENTER);
    type("c");
    EXPECT_EQ(field->text(), "ab\nc");
    EXPECT_EQ(field->numLines(), 2);
}

// Typed characters are laid out when the field is next read: what a key after them finds, and the
// box the field fits to, are those of the same text set at once.
TEST_F(TextFieldEditingTest, KeysAndTheBoxAfterTypingSeeTheTypedText) {
    field->setMultiline(true);
    type("ab");
    key(KeyboardEvent::ENTER);
    type("cdef");
    // The caret stands at 7, the end of the text; HOME goes to the start of its own line, just
    // past the break at index 2.
    key(KeyboardEvent::HOME);
    EXPECT_EQ(field->caretIndex(), 3) << "the start of the second line";
    key(KeyboardEvent::UP);
    EXPECT_EQ(field->caretIndex(), 0);
    type("X");
    const auto set = TextField::create();
    set->setMultiline(true);
    set->setAutoSize(rt::TextFieldAutoSize::Left);
    set->setText("Xab\ncdef");
    EXPECT_EQ(field->numLines(), 2);
    EXPECT_EQ(field->boxWidth(), set->boxWidth());
    EXPECT_EQ(field->boxHeight(), set->boxHeight());
    EXPECT_EQ(field->getBounds(stage.get()).width, set->getBounds(set.get()).width);
}

TEST_F(TextFieldEditingTest, MaxCharsLimitsTypingNotCode) {
    field->setMaxChars(3);
    type("abcd");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(changeCount, 3);
    field->setSelection(0, 1);
    // The field is full, but the selected character goes first: 3 - 1 + 1 is still within the
    // limit.
    type("Z");
    EXPECT_EQ(field->text(), "Zbc");
    field->setText("longer than three");
    EXPECT_EQ(field->length(), 17);
}

TEST_F(TextFieldEditingTest, PreventedKeyAndDisplayFieldEditNothing) {
    auto stop =
        stage->listen(KeyboardEvent::KEY_DOWN, [](rt::Event& e) { e.preventDefault(); }, {.capture = true});
    type("a");
    // Removed before the second half, so that the field's type alone must keep "b" out.
    stop.reset();
    field->setType(rt::TextFieldType::Dynamic);
    type("b");
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(changeCount, 0);
}

TEST_F(TextFieldEditingTest, InputMethodPreeditThenCommit) {
    type("a");
    const double plainWidth = field->textWidth();
    // A preedit string without a commit is shown but is not yet part of the text, so text() and
    // changeCount stay as they were.
    QInputMethodEvent compose(QStringLiteral("ni"), {});
    field->inputMethodEvent(compose);
    EXPECT_EQ(field->text(), "a");
    EXPECT_EQ(changeCount, 1);
    EXPECT_GT(field->textWidth(), plainWidth) << "the composition is laid out";

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("你"));
    field->inputMethodEvent(commit);
    EXPECT_EQ(field->text(), QStringLiteral("a你"));
    EXPECT_EQ(field->caretIndex(), 2);
    EXPECT_EQ(changeCount, 2);

    // The replacement starts 2 before the caret and takes 1 character: from caret 2 that is index
    // 0, so "a" becomes "b" and the character after it stays.
    QInputMethodEvent replace;
    replace.setCommitString(QStringLiteral("b"), -2, 1);
    field->inputMethodEvent(replace);
    EXPECT_EQ(field->text(), QStringLiteral("b你"));
    EXPECT_EQ(changeCount, 3);
}

TEST_F(TextFieldEditingTest, FocusLossDropsTheComposition) {
    field->inputMethodEvent(QInputMethodEvent(QStringLiteral("ka"), {}));
    EXPECT_GT(field->textWidth(), 0);
    // The unfinished "ka" is discarded, not committed, so the width falls back to that of an empty
    // field.
    stage->setFocus(nullptr);
    EXPECT_EQ(field->textWidth(), 0);
    EXPECT_EQ(field->text(), "");
}

TEST_F(TextFieldEditingTest, PasswordKeepsTextButHidesItFromTheInputMethod) {
    field->setDisplayAsPassword(true);
    type("pin1");
    EXPECT_EQ(field->text(), "pin1");
    // The surrounding text is withheld while the input method itself stays enabled.
    EXPECT_EQ(field->inputMethodQuery(Qt::ImSurroundingText).toString(), "");
    EXPECT_TRUE(field->inputMethodQuery(Qt::ImHints).toInt() & Qt::ImhHiddenText);
    EXPECT_TRUE(field->inputMethodQuery(Qt::ImEnabled).toBool());
}

} // namespace
