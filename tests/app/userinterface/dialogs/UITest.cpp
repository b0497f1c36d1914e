/*
 * Checks the dialog manager: its stack of open dialogs, of which one is visible at a time, the
 * page control that steps through them, and the layer that carries them. A new dialog joins the
 * end of the stack and becomes the active one; closing takes it off the stack at once, though it
 * stays drawn until it has faded out. Further tests cover creation by type or class name,
 * dragging, resizing, the ok and cancel pair, and language loads.
 */
#include "DialogFixture.h"

#include "app/userinterface/dialogs/DialogEvent.h"
#include "app/userinterface/dialogs/UIConfirmDialog.h"
#include "app/userinterface/dialogs/UIImageSelectDialog.h"
#include "app/userinterface/dialogs/UISendNotificationDialog.h"
#include "app/userinterface/dialogs/UISetLanguageDialog.h"
#include "runtime/display/Shape.h"
#include "runtime/text/TextField.h"

namespace velmora::userinterface {

using dialogs::DialogEvent;
using dialogs::UIDialog;
using dialogs::UIDialogPtr;

namespace {

// A dialog of a plain 300 x 200 card with the OK/cancel pair.
class PlainDialog : public UIDialog {
public:
    static std::shared_ptr<PlainDialog> create() { return make<PlainDialog>(); }

protected:
    // The card sets the 300 x 200 size that the centring test reckons with.
    void build() override {
        auto card = rt::Shape::create();
        card->graphics().beginFill(0xFFFFFF);
        card->graphics().drawRect(0, 0, 300, 200);
        card->graphics().endFill();
        addChild(card);
    }
    friend class UIDialog;
};

template <class Dialog> bool isA(const UIDialogPtr& dialog) {
    return std::dynamic_pointer_cast<Dialog>(dialog) != nullptr;
}

class UITest : public testing::DialogFixture {
protected:
    UIDialogPtr open() { return ui->showDialog(UI::DIALOG_CONFIRM, QStringLiteral("question")); }
    QString pageLabel() {
        const auto out =
            std::dynamic_pointer_cast<rt::TextField>(part(*ui->pageControl(), QStringLiteral("out")));
        return out ? out->text() : QString();
    }
    static QString headerOf(const UIDialog& dialog) {
        const auto label = std::dynamic_pointer_cast<rt::TextField>(
            rt::NodePath::findDescendant(dialog, QStringLiteral("header_text")));
        return label ? label->text() : QString();
    }
};

} // namespace

TEST_F(UITest, ADialogAddedTwiceIsHeldOnce) {
    const UIDialogPtr dialog = open();
    // showDialog has already added the dialog, so this second add changes nothing.
    ui->addDialog(dialog);
    EXPECT_EQ(ui->stack().size(), 1u);
    // The page control and the one dialog.
    EXPECT_EQ(ui->dialogLayer()->numChildren(), 2);
    EXPECT_TRUE(dialog->visible());
}

TEST_F(UITest, ThreeDialogsPageAndTheNewestShowsAfterAClose) {
    const UIDialogPtr first = open(), second = open(), third = open();
    EXPECT_FALSE(first->visible());
    EXPECT_FALSE(second->visible());
    EXPECT_TRUE(third->visible());
    EXPECT_TRUE(ui->pageControl()->visible());
    EXPECT_EQ(pageLabel(), QStringLiteral("3/3"));
    tap(*ui->pageControl(), QStringLiteral("prev_btn"));
    EXPECT_EQ(ui->activeDialog(), second);
    EXPECT_EQ(pageLabel(), QStringLiteral("2/3"));
    tap(*ui->pageControl(), QStringLiteral("next_btn"));
    // The first press goes from 2/3 to 3/3, the second wraps round to the first dialog.
    tap(*ui->pageControl(), QStringLiteral("next_btn"));
    EXPECT_EQ(ui->activeDialog(), first) << "next wraps past the last";
    // The third dialog is not the active one here, yet its close still moves the view to the
    // newest dialog left instead of staying on the first.
    third->close();
    EXPECT_EQ(ui->activeDialog(), second);
    EXPECT_TRUE(second->visible());
    EXPECT_FALSE(first->visible());
    EXPECT_EQ(pageLabel(), QStringLiteral("2/2"));
}

TEST_F(UITest, ANewDialogShowsEvenAfterPagingBack) {
    const UIDialogPtr first = open();
    open();
    open();
    // Two steps back lead from 3/3 to 1/3; the new dialog still joins at the end and takes over.
    ui->showPrevDialog();
    ui->showPrevDialog();
    ASSERT_EQ(ui->activeDialog(), first);
    const UIDialogPtr fourth = open();
    EXPECT_EQ(ui->activeDialog(), fourth);
    EXPECT_FALSE(first->visible());
    EXPECT_EQ(pageLabel(), QStringLiteral("4/4"));
}

TEST_F(UITest, OneDialogHidesThePageControlAndPagingKeepsIt) {
    const UIDialogPtr only = open();
    EXPECT_FALSE(ui->pageControl()->visible());
    // With a single dialog both steps wrap onto the dialog itself, which has to end up visible.
    ui->showPrevDialog();
    ui->showNextDialog();
    EXPECT_EQ(ui->activeDialog(), only);
    EXPECT_TRUE(only->visible());
}

TEST_F(UITest, TheFirstDialogCentresTheLayerAndAResizeScalesIt) {
    // The layer is placed at (480 - 300) / 2 = 90 and (800 - 200) / 2 = 300.
    ui->addDialog(PlainDialog::create());
    EXPECT_EQ(ui->dialogLayer()->x(), 90);
    EXPECT_EQ(ui->dialogLayer()->y(), 300);
    // The position is scaled with the stage and not centred anew: 90 * 960 / 480 = 180, where
    // centring would give (960 - 300) / 2 = 330. The height is unchanged, so y stays.
    host.resize(960, 800);
    EXPECT_EQ(ui->dialogLayer()->x(), 180);
    EXPECT_EQ(ui->dialogLayer()->y(), 300);
    // A second dialog opens where the layer stands.
    ui->addDialog(PlainDialog::create());
    EXPECT_EQ(ui->dialogLayer()->x(), 180);
}

TEST_F(UITest, DraggingADialogMovesTheWholeLayerAndItsButtonsStillAnswer) {
    const UIDialogPtr first = open(), second = open();
    const double x = ui->dialogLayer()->x(), y = ui->dialogLayer()->y();
    const rt::Point from = middleOf(*part(*second, QStringLiteral("header_text")));
    host.mouseDown(from);
    host.mouseMove({from.x + 30, from.y - 50});
    host.mouseUp({from.x + 30, from.y - 50});
    EXPECT_EQ(ui->dialogLayer()->x(), x + 30);
    EXPECT_EQ(ui->dialogLayer()->y(), y - 50);
    host.mouseMove({from.x + 100, from.y + 100});
    EXPECT_EQ(ui->dialogLayer()->x(), x + 30) << "the release ended the drag";
    const auto answers = record(*second, DialogEvent::OK_DIALOG);
    // tap works from the button's present bounds, so it presses where the drag has left the
    // button.
    tap(*second, QStringLiteral("ok_cl"));
    EXPECT_EQ(answers->size(), 1u);
    EXPECT_EQ(ui->activeDialog(), first);
}

TEST_F(UITest, ClosingInsideTheAnswerHandlerIsHarmless) {
    const UIDialogPtr kept = open(), dialog = open();
    dialog->setData(rt::Value(QStringLiteral("echo")));
    const auto closes = record(*dialog, DialogEvent::CLOSE_DIALOG);
    const auto answers = record(*dialog, DialogEvent::CANCEL_DIALOG);
    // The handler closes the dialog while its cancel answer is still being delivered, and the
    // dialog then closes itself as well. That gives two close events, yet a single dialog leaves
    // the stack.
    listeners.push_back(
        dialog->listen(DialogEvent::CANCEL_DIALOG, [&dialog](rt::Event&) { dialog->close(); }));
    tap(*dialog, QStringLiteral("cancel_cl"));
    ASSERT_EQ(answers->size(), 1u);
    EXPECT_EQ(answers->front().record()->get(QStringLiteral("data")).toText(), QStringLiteral("echo"));
    EXPECT_EQ(closes->size(), 2u);
    EXPECT_EQ(ui->stack().size(), 1u);
    EXPECT_EQ(ui->activeDialog(), kept);
    EXPECT_TRUE(dialog->parent()) << "it stays drawn while it fades out";
    host.frames(40);
    EXPECT_FALSE(dialog->parent());
}

TEST_F(UITest, ADialogFadesInOverTwentyEightFrames) {
    const UIDialogPtr dialog = open();
    EXPECT_EQ(dialog->alpha(), 0);
    // The fade reaches full opacity in the 28th frame exactly, so 27 frames have to leave it below
    // 1.
    host.frames(27);
    EXPECT_LT(dialog->alpha(), 1);
    host.frames(1);
    EXPECT_EQ(dialog->alpha(), 1);
}

TEST_F(UITest, ShowDialogByClassNameAndUnknownNames) {
    const std::pair<const char*, bool (*)(const UIDialogPtr&)> classes[] = {
        {"userinterface.dialogs.UISetLanguageDialog", &isA<dialogs::UISetLanguageDialog>},
        {"userinterface.dialogs.UIImageSelectDialog", &isA<dialogs::UIImageSelectDialog>},
        {"userinterface.dialogs.UISendNotificationDialog", &isA<dialogs::UISendNotificationDialog>},
    };
    for (const auto& [name, made] : classes)
        EXPECT_TRUE(made(ui->showDialog(QString::fromLatin1(name), QString()))) << name;
    // The message handler is a plain function pointer, so the lambda cannot capture and needs a
    // static list. It is cleared because a static keeps its lines when the test is run again.
    static QStringList lines;
    lines.clear();
    const auto previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& line) { lines.push_back(line); });
    // A class name without its package is as unknown as a wrong one. Each failure logs one line
    // and adds nothing to the stack.
    for (const char* name : {"userinterface.dialogs.UINoSuchDialog", "UIConfirmDialog", "dialog_other"})
        EXPECT_EQ(ui->showDialog(QString::fromLatin1(name), QString()), nullptr) << name;
    qInstallMessageHandler(previous);
    EXPECT_EQ(lines.count(QStringLiteral("unknown dialog type")), 3);
    EXPECT_EQ(ui->stack().size(), std::size(classes));
}

TEST_F(UITest, NoManagerNoDialog) {
    // This drops the shared instance; the fixture's own pointer still holds the manager for the
    // destructor to take off the stage.
    UI::resetInstance();
    EXPECT_EQ(UIDialog::showNewDialog(UI::DIALOG_INFO, QString()), nullptr);
}

TEST_F(UITest, InfoShowsOnlyOkAndConfirmAPairCentredOnTheCard) {
    struct Case {
        const QString& type;
        bool cancel;
    };
    for (const Case& c : {Case{UI::DIALOG_INFO, false}, Case{UI::DIALOG_CONFIRM, true}}) {
        const UIDialogPtr dialog = ui->showDialog(c.type, QString());
        const auto& controls = dialog->controls();
        ASSERT_TRUE(controls);
        const auto ok = part(*controls, QStringLiteral("ok_cl")),
                   cancel = part(*controls, QStringLiteral("cancel_cl"));
        EXPECT_TRUE(ok->visible());
        EXPECT_EQ(cancel->visible(), c.cancel);
        // A hidden cancel button takes no room: the controls are then as wide as ok alone,
        // otherwise as both buttons plus a gap of 10.
        const double size = c.cancel ? ok->width() + 10 + cancel->width() : ok->width();
        EXPECT_EQ(controls->size(), size);
        if (c.cancel) {
            EXPECT_EQ(cancel->x(), ok->x() + ok->width() + 10);
        }
        EXPECT_EQ(controls->x(), std::floor((part(*dialog, QStringLiteral("bg_cl"))->width() - size) / 2));
        dialog->close();
    }
}

TEST_F(UITest, TheHeaderFollowsALanguageLoad) {
    switchTo(QStringLiteral("en"));
    const UIDialogPtr dialog =
        ui->showDialog(UI::DIALOG_CONFIRM, QStringLiteral("@dialogs.eraseall.caption@"));
    EXPECT_EQ(headerOf(*dialog), QStringLiteral("Erase all?"));
    // The header was given as a key between @ signs, so the open dialog has to translate it again
    // when another language is loaded.
    switchTo(QStringLiteral("ru"));
    EXPECT_EQ(headerOf(*dialog), QStringLiteral("Полностью очистить?"));
}

TEST_F(UITest, TheManagerPutsItselfBackOnTop) {
    host.stage().addChild(rt::Shape::create());
    // The new shape lies above the manager until the next periodic check, so the clock is moved on
    // by one check interval.
    host.advance(UI::kTopCheckMs);
    EXPECT_EQ(host.stage().getChildIndex(ui), host.stage().numChildren() - 1);
}

} // namespace velmora::userinterface
