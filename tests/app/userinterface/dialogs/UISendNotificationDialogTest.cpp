/*
 * Checks the dialog that shows a thumbnail of the picture in its data and asks whether to send a
 * notification. setData may be called repeatedly on an open dialog, and the thumbnail is then
 * replaced or removed. The ok button answers with the data, while the no button closes the dialog
 * without an answer.
 */
#include "DialogFixture.h"

#include "app/userinterface/dialogs/DialogEvent.h"
#include "app/userinterface/dialogs/UISendNotificationDialog.h"
#include "runtime/display/Bitmap.h"
#include "runtime/render/Raster.h"
#include "runtime/text/TextField.h"

namespace velmora::userinterface::dialogs {

namespace {

class SendNotificationDialog : public testing::DialogFixture {
protected:
    UIDialogPtr open() {
        auto dialog = ui->showDialog(QStringLiteral("userinterface.dialogs.UISendNotificationDialog"),
                                     QStringLiteral("@dialogs.notification.caption@"));
        EXPECT_TRUE(dialog);
        return dialog;
    }
    // The picture is held by reference under the "bitmap" key, where the dialog looks for it. Its
    // size is what the tests depend on, not its pixels.
    static rt::Value withPicture(int width, int height) {
        return rt::Value(rt::Record{
            {QStringLiteral("bitmap"), rt::Value::ref(std::make_shared<rt::Raster>(width, height))}});
    }
    rt::DisplayObjectContainer& box(const UIDialogPtr& dialog) {
        return dynamic_cast<rt::DisplayObjectContainer&>(*part(*dialog, QStringLiteral("thumb_cl")));
    }
};

} // namespace

TEST_F(SendNotificationDialog, TheThumbnailIsScaledDownToFitAndCentredNeverUp) {
    struct Case {
        int width, height;
        double shownWidth, shownHeight, x, y;
    };
    const UIDialogPtr dialog = open();
    EXPECT_EQ(box(dialog).x(), UISendNotificationDialog::kBoxX);
    EXPECT_EQ(box(dialog).y(), UISendNotificationDialog::kBoxY);
    // The cases fit a box of 161 x 95. 322 x 95 is halved because of its width to 161 x 47.5, and
    // (95 - 47.5) / 2 = 23.75 is rounded down to 23. 100 x 50 fits and keeps its size, with 30.5
    // and 22.5 rounded down to 30 and 22. 80 x 190 is halved because of its height to 40 x 95,
    // with 60.5 rounded down to 60.
    for (const Case& c :
         {Case{322, 95, 161, 47.5, 0, 23}, Case{100, 50, 100, 50, 30, 22}, Case{80, 190, 40, 95, 60, 0}}) {
        dialog->setData(withPicture(c.width, c.height));
        ASSERT_EQ(box(dialog).numChildren(), 1) << "the earlier picture is gone";
        const auto thumbnail = std::dynamic_pointer_cast<rt::Bitmap>(box(dialog).getChildAt(0));
        ASSERT_TRUE(thumbnail);
        EXPECT_EQ(thumbnail->width(), c.shownWidth) << c.width << "x" << c.height;
        EXPECT_EQ(thumbnail->height(), c.shownHeight) << c.width << "x" << c.height;
        EXPECT_EQ(thumbnail->x(), c.x) << c.width << "x" << c.height;
        EXPECT_EQ(thumbnail->y(), c.y) << c.width << "x" << c.height;
    }
    for (const rt::Value& empty : {rt::Value(), rt::Value(rt::Record{}), rt::Value(QStringLiteral("text"))}) {
        // A picture is set first in each round, so the empty value has something to remove. No
        // value, a record without a picture and a plain text are treated alike.
        dialog->setData(withPicture(100, 50));
        dialog->setData(empty);
        EXPECT_EQ(box(dialog).numChildren(), 0);
    }
}

TEST_F(SendNotificationDialog, OkAnswersTheDataAndNoAnswersNothing) {
    struct Case {
        const char* button;
        std::size_t oks;
    };
    // The no button raises neither ok nor cancel, just the close event that the ok button raises
    // as well.
    for (const Case& c : {Case{"ok_cl", 1}, Case{"no_cl", 0}}) {
        const UIDialogPtr dialog = open();
        const rt::Value data = withPicture(10, 10);
        dialog->setData(data);
        const auto oks = record(*dialog, DialogEvent::OK_DIALOG);
        const auto cancels = record(*dialog, DialogEvent::CANCEL_DIALOG);
        const auto closes = record(*dialog, DialogEvent::CLOSE_DIALOG);
        tap(*dialog, QString::fromLatin1(c.button));
        ASSERT_EQ(oks->size(), c.oks) << c.button;
        if (c.oks > 0) {
            EXPECT_EQ(oks->front().record()->get(QStringLiteral("data")), data);
        }
        EXPECT_TRUE(cancels->empty()) << c.button;
        EXPECT_EQ(closes->size(), 1u) << c.button;
        EXPECT_TRUE(ui->stack().empty()) << c.button;
        listeners.clear();
    }
}

TEST_F(SendNotificationDialog, ItsTextsFollowALanguageLoad) {
    switchTo(QStringLiteral("en"));
    const UIDialogPtr dialog = open();
    const auto text = [this, &dialog](const char* button) {
        // Without a button the header is searched from the dialog. The ok and no labels share a
        // name, so each is searched from its own button.
        const auto owner = button ? part(*dialog, QString::fromLatin1(button)) : dialog;
        return std::dynamic_pointer_cast<rt::TextField>(
                   part(*owner, QString::fromLatin1(button ? "c" : "header_text")))
            ->text();
    };
    struct Case {
        const char* language;
        const char* header;
        const char* ok;
        const char* no;
    };
    for (const Case& c : {Case{"en", "Send a notification to your friends?", "OK", "No"},
                          Case{"ru", "Отправить друзьям уведомление?", "ОК", "Нет"}}) {
        switchTo(QString::fromLatin1(c.language));
        EXPECT_EQ(text(nullptr), QString::fromUtf8(c.header)) << c.language;
        EXPECT_EQ(text("ok_cl"), QString::fromUtf8(c.ok)) << c.language;
        EXPECT_EQ(text("no_cl"), QString::fromUtf8(c.no)) << c.language;
    }
}

} // namespace velmora::userinterface::dialogs
