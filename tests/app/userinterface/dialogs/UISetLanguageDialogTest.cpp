/*
 * Checks the language dialog, whose language buttons send a "setLanguage" event with the code as
 * its data instead of answering ok. The event is recorded on the stage, which it reaches by
 * bubbling up from the dialog, so the dialog has to be in the stage's tree when a button is
 * pressed.
 */
#include "DialogFixture.h"

#include "app/userinterface/dialogs/DialogEvent.h"

namespace velmora::userinterface::dialogs {

using LanguageDialog = testing::DialogFixture;

TEST_F(LanguageDialog, EachButtonSendsItsCodeUpTheTreeAndCloses) {
    for (const auto& [button, code] : {std::pair{"btn_en", "en"}, {"btn_ru", "ru"}, {"btn_ua", "ua"}}) {
        const UIDialogPtr dialog =
            ui->showDialog(QStringLiteral("userinterface.dialogs.UISetLanguageDialog"), QString());
        ASSERT_TRUE(dialog);
        const auto sent = record(host.stage(), QStringLiteral("setLanguage"));
        const auto answers = record(*dialog, DialogEvent::OK_DIALOG);
        tap(*dialog, QString::fromLatin1(button));
        ASSERT_EQ(sent->size(), 1u) << button;
        EXPECT_EQ(sent->front().toText(), QLatin1String(code));
        EXPECT_TRUE(answers->empty());
        EXPECT_TRUE(ui->stack().empty()) << button;
        // The stage outlives the dialog, so its listener would otherwise go on recording in the
        // next rounds.
        listeners.clear();
    }
}

TEST_F(LanguageDialog, TheCloseChipCancelsWithoutALanguage) {
    const UIDialogPtr dialog =
        ui->showDialog(QStringLiteral("userinterface.dialogs.UISetLanguageDialog"), QString());
    const auto sent = record(host.stage(), QStringLiteral("setLanguage"));
    const auto cancels = record(*dialog, DialogEvent::CANCEL_DIALOG);
    tap(*dialog, QStringLiteral("close_cl"));
    EXPECT_TRUE(sent->empty());
    EXPECT_EQ(cancels->size(), 1u);
    EXPECT_TRUE(ui->stack().empty());
}

} // namespace velmora::userinterface::dialogs
