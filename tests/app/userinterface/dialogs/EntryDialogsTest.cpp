/*
 * Checks the dialogs that take something from the user: a typed text, a name or a tick. A test
 * opens a dialog through the manager, starts recording its answers and then presses ok or cancel;
 * recording has to come before the press, since it catches just the events raised from then on. An
 * entry's ok answer is a record with the typed text under "text" and the dialog's own data under
 * "data".
 */
#include "DialogFixture.h"

#include "app/userinterface/checkbox/CheckBox.h"
#include "app/userinterface/dialogs/DialogEvent.h"
#include "app/userinterface/dialogs/UINameDialog.h"
#include "app/userinterface/dialogs/UISaveInfoDialog.h"
#include "runtime/core/Record.h"
#include "runtime/text/TextField.h"

namespace velmora::userinterface::dialogs {

namespace {

class EntryDialogs : public testing::DialogFixture {
protected:
    UIDialogPtr open(const char* name) { return ui->showDialog(QString::fromLatin1(name), QString()); }
    // An answer that is no record gives an empty value, so a wrong answer fails an expectation
    // instead of ending the run on a null record.
    static rt::Value field(const rt::Value& answer, const char* name) {
        return answer.record() ? answer.record()->get(QString::fromLatin1(name)) : rt::Value();
    }
};

} // namespace

TEST_F(EntryDialogs, AnEmptyEntryAnswersTheEmptyText) {
    for (const char* name : {"dialog_input", "userinterface.dialogs.UINameDialog"}) {
        const UIDialogPtr dialog = open(name);
        ASSERT_TRUE(dialog) << name;
        const auto answers = record(*dialog, DialogEvent::OK_DIALOG);
        tap(*dialog, QStringLiteral("ok_cl"));
        ASSERT_EQ(answers->size(), 1u) << name;
        const rt::Value text = field(answers->front(), "text");
        // The kind is checked as well, because the answer has to hold an empty text and not merely
        // lack one.
        EXPECT_TRUE(text.isText()) << name;
        EXPECT_EQ(text.toText(), QString()) << name;
        EXPECT_TRUE(ui->stack().empty());
    }
}

TEST_F(EntryDialogs, InputAnswersTheTypedTextAndCancelHasNoText) {
    const UIDialogPtr dialog = open("dialog_input");
    dialog->setData(rt::Value(QStringLiteral("mine")));
    std::dynamic_pointer_cast<rt::TextField>(part(*dialog, QStringLiteral("input_text")))
        ->setText(QStringLiteral("Kit"));
    const auto answers = record(*dialog, DialogEvent::OK_DIALOG);
    tap(*dialog, QStringLiteral("ok_cl"));
    ASSERT_EQ(answers->size(), 1u);
    EXPECT_EQ(field(answers->front(), "text").toText(), QStringLiteral("Kit"));
    EXPECT_EQ(field(answers->front(), "data").toText(), QStringLiteral("mine"));
    const UIDialogPtr second = open("dialog_input");
    const auto cancels = record(*second, DialogEvent::CANCEL_DIALOG);
    tap(*second, QStringLiteral("cancel_cl"));
    ASSERT_EQ(cancels->size(), 1u);
    // Cancel still answers with a record; the absent field is what tells it from an empty entry.
    EXPECT_FALSE(cancels->front().record()->has(QStringLiteral("text")));
}

TEST_F(EntryDialogs, PasswordMasksTheEntry) {
    const UIDialogPtr dialog = open("dialog_input");
    EXPECT_FALSE(dialog->password());
    dialog->setPassword(true);
    EXPECT_TRUE(dialog->password());
    EXPECT_TRUE(std::dynamic_pointer_cast<rt::TextField>(part(*dialog, QStringLiteral("input_text")))
                    ->displayAsPassword());
    // A dialog without an entry has no masking.
    const UIDialogPtr confirm = open("dialog_confirm");
    confirm->setPassword(true);
    EXPECT_FALSE(confirm->password());
}

TEST_F(EntryDialogs, APressInTheEntryDoesNotDragTheDialogs) {
    const UIDialogPtr dialog = open("dialog_input");
    const double x = ui->dialogLayer()->x();
    const rt::Point at = middleOf(*part(*dialog, QStringLiteral("input_text")));
    // The same move begun on a dialog's header would shift the layer by 40 units; a press in the
    // entry must not start that drag.
    host.mouseDown(at);
    host.mouseMove({at.x + 40, at.y});
    host.mouseUp({at.x + 40, at.y});
    EXPECT_EQ(ui->dialogLayer()->x(), x);
}

TEST_F(EntryDialogs, SaveInfoWritesTheSettingOnlyWhenTickedAtOk) {
    struct Case {
        int presses;
        bool written;
    };
    // A press toggles the tick, so two presses leave it off, just as none does.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}}) {
        // A new storage that does not use persisted values keeps the setting written by the
        // one-press case out of the two-press case.
        utils::ConfigStorage::resetInstance();
        utils::ConfigStorage::instance().setUsePersisted(false);
        const UIDialogPtr dialog = open("userinterface.dialogs.UISaveInfoDialog");
        ASSERT_TRUE(dialog);
        for (int i = 0; i < c.presses; ++i)
            tap(*dialog, QStringLiteral("info_cb"));
        const auto answers = record(*dialog, DialogEvent::OK_DIALOG);
        tap(*dialog, QStringLiteral("ok_cl"));
        ASSERT_EQ(answers->size(), 1u) << c.presses;
        EXPECT_TRUE(answers->front().isNone());
        EXPECT_EQ(utils::ConfigStorage::instance().read(UISaveInfoDialog::HIDE_SAVE_INFO).toBool(), c.written)
            << c.presses;
        listeners.clear();
    }
}

} // namespace velmora::userinterface::dialogs
