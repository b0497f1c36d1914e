#include "ScriptedRun.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QRect>
#include <gtest/gtest.h>

namespace {

// The rectangle of every pixel in rows top..bottom of the picture that is not white.
QRect inkIn(const QImage& picture, int top, int bottom) {
    QRect box;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The line as the shipped face draws it at a pixel size, black on white.
QImage shippedSans(const QString& line, int pixels) {
    QFontDatabase::addApplicationFont(VELMORA_MEDIA_DIR "/fonts/LiberationSans-Regular.ttf");
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setHintingPreference(QFont::PreferNoHinting);
    QImage picture(pixels * line.size(), pixels * 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.drawText(QPointF(pixels / 2.0, pixels * 1.5), line);
    return picture;
}

// tests/fixtures/text.script: two lines typed at a tap, committed by a tap elsewhere, a pencil line
// over them, undone and redone.
TEST(ScriptedText, TypedTextEntersTheCanvasAndUndoAndRedoRedrawItExactly) {
    QFile script(VELMORA_SOURCE_DIR "/tests/fixtures/text.script");
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const velmora::testing::ScriptedRun run(script.readAll(), {"--touch", "on"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const QImage text = run.picture("text.png");
    // The tap at (30, 150) is on the middle of the first line, 56 pixels high at the default size.
    const QRect firstLine = inkIn(text, 150 - 28, 150 + 28);
    ASSERT_FALSE(firstLine.isEmpty());
    EXPECT_NEAR(firstLine.left(), 30 + 4, 3);
    // Real glyphs of the shipped face, not boxes: the line is as wide as the face sets it.
    const QImage set = shippedSans(QStringLiteral("Привет, world"), 56);
    EXPECT_NEAR(firstLine.width(), inkIn(set, 0, set.height() - 1).width(), 1);
    EXPECT_FALSE(inkIn(text, 150 + 28, 150 + 100).isEmpty()) << "the second line";
    EXPECT_TRUE(inkIn(text, 300, text.height() - 1).isEmpty()) << "nothing where the commit tap was";

    const QImage painted = run.picture("painted.png");
    EXPECT_NE(painted, text);
    EXPECT_EQ(run.picture("undone.png"), text);
    EXPECT_EQ(run.picture("redone.png"), painted);
    EXPECT_EQ(run.picture("typing.png").size(), QSize(480, 800));
}

} // namespace
