#include "Pictures.h"
#include "ScriptedRun.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray workspaceScript() {
    QFile script(VELMORA_SOURCE_DIR "/tests/fixtures/workspace.script");
    EXPECT_TRUE(script.open(QIODevice::ReadOnly));
    return script.readAll();
}

// tests/fixtures/workspace.script on a phone, a tablet held upright and a wide tablet: the toolbar
// shown, the options panel open, the tools hidden. The pictures are kept for looking at.
TEST(ScriptedWorkspace, ShowsTheToolbarsOnEveryScreen) {
    for (const QSize screen : {QSize(480, 800), QSize(1536, 2048), QSize(2560, 1600)}) {
        const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
        const velmora::testing::ScriptedRun run(workspaceScript(), {"--touch", "on", "--screen", size});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QImage shown = run.picture("workspace_shown.png");
        const QImage options = run.picture("workspace_options.png");
        const QImage hidden = run.picture("workspace_hidden.png");
        ASSERT_EQ(shown.size(), screen);
        // Opening the options panel covers the top; hiding the tools clears the foot of the canvas
        // above the band and leaves the band itself as it was.
        const int top = screen.height() / 40;
        const int aboveBand = screen.height() * 9 / 10 - screen.height() / 20;
        EXPECT_NE(options.copy(0, 0, screen.width(), top), shown.copy(0, 0, screen.width(), top))
            << size.toStdString();
        EXPECT_NE(hidden.copy(0, aboveBand, screen.width(), screen.height() / 20),
                  shown.copy(0, aboveBand, screen.width(), screen.height() / 20))
            << size.toStdString();
        EXPECT_EQ(hidden.pixel(screen.width() / 2, screen.height() - 3),
                  shown.pixel(screen.width() / 2, screen.height() - 3))
            << size.toStdString();
        for (const auto& [picture, name] :
             {std::pair{shown, "shown"}, {options, "options"}, {hidden, "hidden"}})
            velmora::testing::keepPicture(picture,
                                          QStringLiteral("workspace_%1_%2").arg(size, QLatin1String(name)));
    }
}

} // namespace
