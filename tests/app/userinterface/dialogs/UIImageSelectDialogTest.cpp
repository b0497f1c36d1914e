/*
 * Checks the dialog that asks where an image should come from. A source button answers ok with a
 * record of the source's name and the dialog's data, while the close chip answers cancel. Either
 * way the dialog leaves the manager's stack at the press, before its fade-out has run.
 */
#include "DialogFixture.h"

#include "app/userinterface/dialogs/DialogEvent.h"
#include "runtime/text/TextField.h"

namespace velmora::userinterface::dialogs {

namespace {

class ImageSelectDialog : public testing::DialogFixture {
protected:
    // ASSERT_TRUE needs a function that returns void, so this helper reports a failed open with
    // EXPECT_TRUE and hands the pointer back as it is.
    UIDialogPtr open() {
        auto dialog = ui->showDialog(QStringLiteral("userinterface.dialogs.UIImageSelectDialog"), QString());
        EXPECT_TRUE(dialog);
        return dialog;
    }
    // A part that is absent or is no text field reads as an empty text, which then fails the
    // caller's comparison.
    QString textOf(const rt::DisplayObject& owner, const char* name) {
        const auto field = std::dynamic_pointer_cast<rt::TextField>(part(owner, QString::fromLatin1(name)));
        return field ? field->text() : QString();
    }
};

} // namespace

TEST_F(ImageSelectDialog, EachSourceAnswersItsNameWithTheDataAndCloses) {
    for (const auto& [button, source] : {std::pair{"webcam_cl", "webcam"}, {"file_cl", "file"}}) {
        const UIDialogPtr dialog = open();
        dialog->setData(rt::Value(QStringLiteral("mine")));
        const auto answers = record(*dialog, DialogEvent::OK_DIALOG);
        const auto cancels = record(*dialog, DialogEvent::CANCEL_DIALOG);
        tap(*dialog, QString::fromLatin1(button));
        ASSERT_EQ(answers->size(), 1u) << button;
        const auto answer = answers->front().record();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->get(QStringLiteral("source")).toText(), QLatin1String(source));
        EXPECT_EQ(answer->get(QStringLiteral("data")).toText(), QStringLiteral("mine"));
        EXPECT_TRUE(cancels->empty());
        EXPECT_TRUE(ui->stack().empty()) << button;
        // The local pointer keeps the dialog alive after the manager has let go of it, so its
        // parent can still be asked for.
        host.frames(30);
        EXPECT_FALSE(dialog->parent()) << "it faded out";
        listeners.clear();
    }
}

TEST_F(ImageSelectDialog, TheCloseChipCancelsWithoutASource) {
    const UIDialogPtr dialog = open();
    const auto answers = record(*dialog, DialogEvent::OK_DIALOG);
    const auto cancels = record(*dialog, DialogEvent::CANCEL_DIALOG);
    tap(*dialog, QStringLiteral("close_cl"));
    EXPECT_TRUE(answers->empty());
    ASSERT_EQ(cancels->size(), 1u);
    EXPECT_FALSE(cancels->front().record()->has(QStringLiteral("source")));
    EXPECT_TRUE(ui->stack().empty());
}

TEST_F(ImageSelectDialog, ItsTextsFollowALanguageLoad) {
    switchTo(QStringLiteral("en"));
    const UIDialogPtr dialog = open();
    struct Case {
        const char* language;
        const char* caption;
        const char* webcam;
        const char* file;
    };
    for (const Case& c : {Case{"en", "Please select the image source", "Webcam", "File"},
                          Case{"ru", "Пожалуйста, выберите источник изображения", "Камера", "Файл"}}) {
        // The same dialog stays open through both loads, so its labels have to change in place.
        switchTo(QString::fromLatin1(c.language));
        EXPECT_EQ(textOf(*dialog, "c"), QString::fromUtf8(c.caption)) << c.language;
        EXPECT_EQ(textOf(*part(*dialog, QStringLiteral("webcam_cl")), "c_field"),
                  QString::fromUtf8(c.webcam));
        // The caption and this label go by the same name, so the search starts at the button and
        // not at the dialog.
        EXPECT_EQ(textOf(*part(*dialog, QStringLiteral("file_cl")), "c"), QString::fromUtf8(c.file));
    }
}

} // namespace velmora::userinterface::dialogs
