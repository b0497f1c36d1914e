#include "ScriptedRun.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Each id is also a file name: "web" stands for web.png and web_redone.png.
const char* const kIds[] = {"web", "fur", "grid", "circles", "sketchy", "longfur"};

QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/") + name);
    // An ASSERT cannot be used in a function that returns a value, so a missing file is reported
    // here and the reading goes on.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

} // namespace

// The six materials on one spiral, each alone on the canvas; undo and redo draw each again from its
// record, to the same pixels.
TEST(ScriptedMaterials, EachMaterialPaintsItsOwnPatternAndRedrawsToTheLivePixels) {
    const velmora::testing::ScriptedRun run(fixture("materials.script"), {"--touch", "on"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    std::vector<QImage> pictures;
    for (const char* id : kIds) {
        const QImage live = run.picture((std::string(id) + ".png").c_str());
        ASSERT_FALSE(live.isNull()) << id;
        // The format has to match the one picture() converts to, because QImage treats images of
        // different formats as unequal.
        QImage blank(live.size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        EXPECT_NE(live, blank) << id;
        EXPECT_EQ(run.picture((std::string(id) + "_redone.png").c_str()), live) << id;
        // Comparing with the earlier pictures only still covers each pair once, 15 for the six
        // ids.
        for (const QImage& other : pictures)
            EXPECT_NE(live, other) << id;
        pictures.push_back(live);
    }
}

TEST(ScriptedMaterials, BadMaterialStepsEndTheRun) {
    for (const char* script : {"material stone\n", "material\n", "material web fur\n"}) {
        // The wait lets the start-up finish first. The steps have an unknown id, no id and one
        // word too many; exit code 1 differs from the -1 ScriptedRun gives for a crash.
        const velmora::testing::ScriptedRun run(QByteArray("wait 2000\n") + script);
        EXPECT_EQ(run.exitCode, 1) << script;
    }
}

// tests/fixtures/material_button.script: the tool row's material button opens the material picker,
// and its third row ("fur") paints what the scripted choice of that material paints.
TEST(ScriptedMaterials, TheMaterialButtonOpensThePickerWhoseChoicePaints) {
    QByteArray script = fixture("material_button.script");
    const velmora::testing::ScriptedRun run(script, {"--touch", "on"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    script.replace("tap btn_material\n", "material fur\n").replace("tap material_list.row_2\n", "");
    script.replace("shot material_picker.png\n", "");
    const velmora::testing::ScriptedRun chosen(script, {"--touch", "on"});
    ASSERT_EQ(chosen.exitCode, 0) << chosen.err.toStdString();
    const QImage painted = run.picture("material.png");
    QImage blank(painted.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_NE(painted, blank);
    EXPECT_EQ(painted, chosen.picture("material.png"));
}
