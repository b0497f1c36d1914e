/*
 * Checks how presses, Tab and direct calls move the focus between two input fields, and how the
 * soft keyboard follows. Capture listeners on the stage append each event to one log string, so a
 * test can compare the exact order of events, not just the final state. The tests act through the
 * router or the stage, then read and clear the log with takeLog, often once beforehand to drop
 * what the preparation caused. A simulated keyboard is installed globally for each test and
 * removed afterwards.
 */
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/FocusEvent.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/SoftKeyboardEvent.h"
#include "runtime/input/InputRouter.h"
#include "runtime/input/SimulatedSoftKeyboard.h"
#include "runtime/text/FontRegistry.h"
#include "runtime/text/TextField.h"

#include <gtest/gtest.h>

namespace {

using rt::FocusEvent;
using rt::SoftKeyboardEvent;
using rt::TextField;

// Two input fields and a plain sprite on a stage; every focus, keyboard and change event that
// reaches the stage is written to a trace as "type:target>related".
class TextFieldFocusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { rt::FontRegistry::loadFolder(VELMORA_MEDIA_DIR "/fonts"); }

    void SetUp() override {
        auto keyboardOwner = std::make_unique<rt::SimulatedSoftKeyboard>(300);
        // Taken before ownership moves to the installed keyboard; the pointer is valid until
        // TearDown replaces that keyboard.
        keyboard = keyboardOwner.get();
        rt::SoftKeyboard::install(std::move(keyboardOwner));
        place(first, "first", 10);
        place(second, "second", 100);
        sprite->setName("sprite");
        sprite->graphics().beginFill(0x808080);
        // Covers y 400 to 500 across the full width, clear of both fields, so (50, 450) hits the
        // sprite and (300, 700) bare stage.
        sprite->graphics().drawRect(0, 400, 480, 100);
        stage->addChild(sprite);
        for (const QString& type :
             {FocusEvent::FOCUS_IN, FocusEvent::FOCUS_OUT, FocusEvent::MOUSE_FOCUS_CHANGE,
              FocusEvent::KEY_FOCUS_CHANGE, SoftKeyboardEvent::ACTIVATE, SoftKeyboardEvent::DEACTIVATE,
              rt::Event::CHANGE})
            trace.push_back(stage->listen(type, [this](rt::Event& e) { record(e); }, {.capture = true}));
    }
    void TearDown() override { rt::SoftKeyboard::install(nullptr); }

    void place(const rt::TextFieldPtr& field, const QString& name, double y) {
        field->setName(name);
        field->setType(rt::TextFieldType::Input);
        field->setY(y);
        field->setWidth(200);
        field->setHeight(40);
        stage->addChild(field);
    }

    // Gives "-" when there is no related object or it is already gone.
    static QString nameOf(const std::weak_ptr<rt::InteractiveObject>& object) {
        const auto o = object.lock();
        return o ? o->name() : QStringLiteral("-");
    }

    // Entries are separated by a space, and the ">related" part appears for focus events alone.
    // The cast needs every traced event to have a display object as its target.
    void record(rt::Event& e) {
        QString related;
        if (const auto* focus = e.as<FocusEvent>())
            related = ">" + nameOf(focus->relatedObject);
        log += e.type() + ":" + static_cast<rt::DisplayObject*>(e.target())->name() + related + " ";
    }

    // Empties the log as it returns it, so each check sees just the events since the last call.
    QString takeLog() { return std::exchange(log, {}).trimmed(); }

    void tap(double x, double y) {
        input.mouseDown({x, y});
        input.mouseUp({x, y});
    }

    rt::StagePtr stage = rt::Stage::create(480, 800);
    rt::InputRouter input{stage};
    rt::TextFieldPtr first = TextField::create();
    rt::TextFieldPtr second = TextField::create();
    std::shared_ptr<rt::Sprite> sprite = rt::Sprite::create();
    rt::SimulatedSoftKeyboard* keyboard = nullptr;
    std::vector<rt::Listener> trace;
    QString log;
};

TEST_F(TextFieldFocusTest, PressFocusesTypeThenTapElsewhereEndsEditing) {
    tap(50, 20);
    EXPECT_EQ(stage->focus(), first);
    // Nothing had the focus before, so there is no mouseFocusChange to announce; the keyboard
    // comes up after the focus has arrived.
    EXPECT_EQ(takeLog(), "focusIn:first>- softKeyboardActivate:first");
    input.keyDown('H', 'h');
    input.keyDown('I', 'i');
    EXPECT_EQ(first->text(), "hi");
    EXPECT_EQ(takeLog(), "change:first change:first");

    tap(50, 450); // on the sprite
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_EQ(takeLog(), "mouseFocusChange:first>- focusOut:first>- softKeyboardDeactivate:first");
    // With no field focused, the key must not reach the text that was edited before.
    input.keyDown('X', 'x');
    EXPECT_EQ(first->text(), "hi");
}

TEST_F(TextFieldFocusTest, PressOnBareStageAlsoEndsEditing) {
    stage->setFocus(first);
    takeLog();
    tap(300, 700);
    EXPECT_EQ(stage->focus(), nullptr);
    // No softKeyboardDeactivate here: focus set from code did not bring the keyboard up, so there
    // is none to close.
    EXPECT_EQ(takeLog(), "mouseFocusChange:first>- focusOut:first>-");
}

TEST_F(TextFieldFocusTest, PressOnAnotherFieldMovesTheFocus) {
    tap(50, 20);
    takeLog();
    tap(50, 110);
    EXPECT_EQ(stage->focus(), second);
    // The change is announced first, while it can still be cancelled, then the old field loses the
    // focus and the new one gains it. Each side names the other as related.
    EXPECT_EQ(takeLog(), "mouseFocusChange:first>second focusOut:first>second focusIn:second>first");
    // A keyboard 300 high at the foot of an 800 high stage starts at y 500.
    EXPECT_EQ(stage->softKeyboardRect(), (rt::Rect{0, 500, 480, 300})) << "the keyboard stays up";
}

TEST_F(TextFieldFocusTest, CancelledMouseFocusChangeKeepsTheFocus) {
    stage->setFocus(first);
    auto keep = first->listen(FocusEvent::MOUSE_FOCUS_CHANGE, [](rt::Event& e) { e.preventDefault(); });
    takeLog();
    tap(50, 450);
    EXPECT_EQ(stage->focus(), first);
    // Preventing the announcement stops the sequence there, so no focusOut follows.
    EXPECT_EQ(takeLog(), "mouseFocusChange:first>-");
}

TEST_F(TextFieldFocusTest, PressPlacesTheCaret) {
    first->setText("abcdef");
    tap(3, 20);
    EXPECT_EQ(first->caretIndex(), 0);
    // Just inside the 200 wide field but past the end of the text, so the caret goes behind the
    // sixth letter.
    tap(199, 20);
    EXPECT_EQ(first->caretIndex(), 6);
}

TEST_F(TextFieldFocusTest, TabMovesToTheNextInputField) {
    stage->setFocus(first);
    takeLog();
    input.keyDown(rt::KeyboardEvent::TAB, 9);
    EXPECT_EQ(stage->focus(), second);
    EXPECT_EQ(takeLog(), "keyFocusChange:first>second focusOut:first>second focusIn:second>first");
    // From the last input field Tab wraps round to the first, passing over the sprite.
    input.keyDown(rt::KeyboardEvent::TAB, 9);
    EXPECT_EQ(stage->focus(), first);
}

TEST_F(TextFieldFocusTest, SoftKeyboardRectangleFromThePlatform) {
    stage->setFocus(second);
    EXPECT_TRUE(second->requestSoftKeyboard());
    // One request in total, so setting the focus above made none of its own.
    EXPECT_EQ(keyboard->requests(), 1);
    takeLog();
    keyboard->showAt(stage, {0, 0, 480, 250}); // a keyboard at the top moves without a new activation
    EXPECT_EQ(stage->softKeyboardRect(), (rt::Rect{0, 0, 480, 250}));
    EXPECT_EQ(takeLog(), "");
    // An empty rectangle means the keyboard has gone, which also makes the later showAt a new
    // activation.
    keyboard->showAt(stage, {});
    EXPECT_EQ(takeLog(), "softKeyboardDeactivate:second");
    EXPECT_TRUE(stage->softKeyboardRect().isEmpty());
    stage->setFocus(nullptr);
    QString onStage;
    auto atStage = stage->listen(SoftKeyboardEvent::ACTIVATE, [&](rt::Event& e) {
        onStage = e.target() == stage.get() ? "stage" : "other";
    });
    keyboard->showAt(stage, {0, 500, 480, 300});
    EXPECT_EQ(onStage, "stage") << "with nothing focused the stage itself gets the event";
}

TEST_F(TextFieldFocusTest, OffStageFieldCannotAskForTheKeyboard) {
    EXPECT_FALSE(TextField::create()->requestSoftKeyboard());
    // The field refuses by itself, before the platform keyboard is asked.
    EXPECT_EQ(keyboard->requests(), 0);
}

} // namespace
