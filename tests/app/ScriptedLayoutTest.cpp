/*
 * Plays one script on three screens in two languages, six separate runs in all, and checks that
 * the picker picture has the size asked for and that successive pictures differ.
 */
#include "Pictures.h"
#include "ScriptedRun.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray layoutScript() {
    QFile script(VELMORA_SOURCE_DIR "/tests/fixtures/layout.script");
    // EXPECT, because ASSERT returns without a value and can't be used in a function that returns
    // one.
    EXPECT_TRUE(script.open(QIODevice::ReadOnly));
    return script.readAll();
}

struct Screen {
    QSize size;
    int dpi;
};

// tests/fixtures/layout.script on a phone, an upright tablet and a wide tablet, in both
// languages: the picker, the text being typed and the question each change the workspace. The
// pictures are kept for looking at.
TEST(ScriptedLayout, ThePickerTheTypedTextAndTheQuestionShowOnEveryScreen) {
    for (const Screen& screen :
         {Screen{{480, 800}, 200}, Screen{{1536, 2048}, 320}, Screen{{2560, 1600}, 160}})
        for (const char* language : {"en", "ru"}) {
            // The same string, such as 480x800, is the --screen argument, part of the failure
            // trace and part of the kept pictures' names.
            const QString size = QStringLiteral("%1x%2").arg(screen.size.width()).arg(screen.size.height());
            SCOPED_TRACE((size + QLatin1Char(' ') + QLatin1String(language)).toStdString());
            const velmora::testing::ScriptedRun run(
                layoutScript(), {"--touch", "on", "--screen", size, "--dpi", QString::number(screen.dpi),
                                 "--lang", QString::fromLatin1(language)});
            // A failed ASSERT leaves the whole test, so the remaining screens and languages aren't
            // run.
            ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
            const QImage picker = run.picture("layout_picker.png");
            const QImage text = run.picture("layout_text.png");
            const QImage dialog = run.picture("layout_dialog.png");
            ASSERT_EQ(picker.size(), screen.size);
            EXPECT_NE(picker, text);
            EXPECT_NE(text, dialog);
            // The first element spells out std::pair so that the list's type can be deduced; the
            // others convert to it. A kept name reads, for example, layout_480x800_en_picker.
            for (const auto& [picture, name] :
                 {std::pair{picker, "picker"}, {text, "text"}, {dialog, "dialog"}})
                velmora::testing::keepPicture(picture,
                                              QStringLiteral("layout_%1_%2_%3")
                                                  .arg(size, QLatin1String(language), QLatin1String(name)));
        }
}

} // namespace
