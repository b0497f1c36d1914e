/*
 * Opens eight kinds of dialog in English and Russian, checks that their labels and buttons keep to
 * the size rules, and keeps a rendered picture of each. The dialogs follow one another on the same
 * stage, so each has to fade in before it is drawn and fade out before the next one opens.
 */
#include "DialogFixture.h"
#include "Pictures.h"

#include "runtime/render/Raster.h"
#include "runtime/text/TextField.h"

namespace velmora::userinterface::dialogs {

namespace {

class DialogPictures : public testing::DialogFixture {
protected:
    // Every label of the dialog keeps its text inside its box, and every pressable part is at least
    // 44 units in both directions.
    void expectFits(const rt::DisplayObject& node, const std::string& where) {
        // The walk also goes into hidden containers, so a hidden label is measured too; the size
        // rule for buttons skips a sprite that is itself hidden.
        if (const auto* field = dynamic_cast<const rt::TextField*>(&node)) {
            // The text has to fit between the gutters, which take one GUTTER from the box on
            // either side.
            EXPECT_LE(field->textWidth(), field->boxWidth() - 2 * rt::TextField::GUTTER)
                << where << " " << node.name().toStdString();
        }
        const auto* sprite = dynamic_cast<const rt::Sprite*>(&node);
        if (sprite && sprite->buttonMode() && sprite->visible()) {
            EXPECT_GE(node.width(), 44) << where << " " << node.name().toStdString();
            EXPECT_GE(node.height(), 44) << where << " " << node.name().toStdString();
        }
        if (const auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&node))
            for (int i = 0; i < container->numChildren(); ++i)
                expectFits(*container->getChildAt(i), where);
    }
};

} // namespace

TEST_F(DialogPictures, EveryDialogInBothLanguages) {
    const std::pair<const char*, const char*> dialogs[] = {
        {"dialog_info", "@dialogs.eraseall.caption@"},
        {"dialog_confirm", "@dialogs.eraseall.caption@"},
        {"userinterface.dialogs.UISetLanguageDialog", "@dialogs.language.caption@"},
        {"dialog_input", "@dialogs.eraseall.caption@"},
        {"userinterface.dialogs.UINameDialog", "@publish.nameit@"},
        {"userinterface.dialogs.UISaveInfoDialog", ""},
        {"userinterface.dialogs.UIImageSelectDialog", ""},
        {"userinterface.dialogs.UISendNotificationDialog", "@dialogs.notification.caption@"},
    };
    // The notification shows the picture of its record; the others only echo the record.
    auto picture = std::make_shared<rt::Raster>(240, 150, true, 0xFFFFFFFF);
    picture->fillRect({20, 30, 120, 60}, 0xFFFF7A66);
    picture->fillRect({110, 70, 110, 60}, 0xFF35C2B1);
    const rt::Value record(rt::Record{{QStringLiteral("bitmap"), rt::Value::ref(picture)}});
    for (const char* language : {"en", "ru"}) {
        switchTo(QString::fromLatin1(language));
        for (const auto& [type, header] : dialogs) {
            const UIDialogPtr dialog = ui->showDialog(QString::fromLatin1(type), QString::fromLatin1(header));
            ASSERT_TRUE(dialog) << type;
            dialog->setData(record);
            // A dialog takes 28 frames to fade in, so after 30 it is drawn at full opacity.
            host.frames(30);
            const std::string where = std::string(type) + " " + language;
            expectFits(*dialog, where);
            const QImage picture = host.render();
            EXPECT_FALSE(picture.isNull());
            // section keeps what follows the last dot: userinterface.dialogs.UINameDialog in
            // English gives dialog_UINameDialog_en, while dialog_info has no dot and stays whole.
            testing::keepPicture(picture, QStringLiteral("dialog_%1_%2")
                                              .arg(QString::fromLatin1(type).section(QLatin1Char('.'), -1),
                                                   QString::fromLatin1(language)));
            dialog->close();
            // Closing starts a fade-out; these frames let the dialog leave the stage before the
            // next one is rendered.
            host.frames(30);
        }
    }
}

} // namespace velmora::userinterface::dialogs
