#include "Pictures.h"
#include "ScriptedRun.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>

namespace {

// The lines of the run's output that dump vector_layer, in order, as the layer's stage bounds.
std::vector<QRectF> layerBounds(const QByteArray& out) {
    std::vector<QRectF> found;
    for (const QByteArray& line : out.split('\n')) {
        const QJsonObject node = QJsonDocument::fromJson(line).object();
        if (node.value("path").toString() != "vector_layer")
            continue;
        const QJsonObject b = node.value("bounds").toObject();
        found.emplace_back(b.value("x").toDouble(), b.value("y").toDouble(), b.value("width").toDouble(),
                           b.value("height").toDouble());
    }
    return found;
}

// Pixels within a JPEG's error of the colour.
int pixelsNear(const QImage& picture, QRgb colour) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour)) +
                    std::abs(qBlue(p) - qBlue(colour)) < 30)
                ++count;
        }
    return count;
}

QByteArray imageScript() {
    QFile script(VELMORA_SOURCE_DIR "/tests/fixtures/image.script");
    EXPECT_TRUE(script.open(QIODevice::ReadOnly));
    return script.readAll().replace("PICTURE", VELMORA_SOURCE_DIR "/tests/fixtures/picture.png");
}

// tests/fixtures/image.script: a picture from a file, scaled, turned and moved with the selection's
// handles, is in the gallery's JPEG; the selection frame is not.
TEST(ScriptedImage, APlacedAndTransformedPictureIsSavedWithThePainting) {
    const velmora::testing::ScriptedRun run(imageScript());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto bounds = layerBounds(run.out.toUtf8());
    ASSERT_EQ(bounds.size(), 2u);
    EXPECT_EQ(bounds[0], QRectF(60, 150, 240, 180)) << "160 x 120 fitted into the 240 x 180 frame";
    EXPECT_NE(bounds[1].size(), bounds[0].size()) << "scaled and turned";
    const QDir gallery(run.folder.filePath("home/DCIM/Fresko"));
    const QStringList files = gallery.entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QImage saved(gallery.filePath(files.front()));
    // The picture's teal half, 120 x 180 before the c4 drag made it larger.
    EXPECT_GT(pixelsNear(saved, qRgb(53, 194, 177)), 120 * 180);
    EXPECT_GT(pixelsNear(saved, qRgb(47, 59, 92)), 1000) << "its ink corner";
    // The selection's dashed outline ran along the top of the bounds until the press that
    // deselected; only the picture's corner touches that row in the gallery's picture.
    for (const int top : {int(std::floor(bounds[1].y())), int(std::ceil(bounds[1].y()))}) {
        int inked = 0;
        for (int x = int(bounds[1].left()); x < int(bounds[1].right()); ++x)
            inked += qGray(saved.pixel(x, top)) < 200;
        EXPECT_LT(inked, 30) << "no dashed frame, which would ink half of row " << top;
    }
    for (const char* name : {"frame.png", "chooser.png", "selected.png", "transformed.png"})
        velmora::testing::keepPicture(run.picture(name), QStringLiteral("image_") + QLatin1String(name).chopped(4));
}

// The executable on a script in root, whose storage folders lie inside root.
void startIn(QProcess& process, const QTemporaryDir& root, const QByteArray& script) {
    velmora::testing::rememberTitlePageShown(root.path());
    QFile file(root.filePath("run.script"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script);
    file.close();
    process.setWorkingDirectory(root.path());
    process.setProcessEnvironment(velmora::testing::environmentInside(root.path()));
    process.start(VELMORA_EXECUTABLE, {"--headless", "--script", "run.script", "--dpi", "240"});
}

// The run of image.script up to its second dump of vector_layer, killed there, then a new start on
// the same storage: the picture is back where it was, turned and scaled as it was.
TEST(ScriptedImage, APlacedPictureIsBackAfterAKill) {
    QTemporaryDir root;
    QByteArray placing = imageScript();
    placing.truncate(placing.indexOf("tap options_btn"));
    QProcess killed;
    startIn(killed, root, placing + "wait 600000\n");
    QByteArray out;
    while (layerBounds(out).size() < 2 && killed.waitForReadyRead(30000))
        out += killed.readAllStandardOutput();
    killed.kill();
    killed.waitForFinished();
    const auto placed = layerBounds(out);
    ASSERT_EQ(placed.size(), 2u);

    QProcess restarted;
    startIn(restarted, root, "wait 1500\ndump vector_layer\n");
    ASSERT_TRUE(restarted.waitForFinished(60000));
    const auto restored = layerBounds(restarted.readAllStandardOutput());
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_NEAR(restored[0].x(), placed[1].x(), 0.5);
    EXPECT_NEAR(restored[0].y(), placed[1].y(), 0.5);
    EXPECT_NEAR(restored[0].width(), placed[1].width(), 0.5);
    EXPECT_NEAR(restored[0].height(), placed[1].height(), 0.5);
}

} // namespace
