#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Which top-level folders of src/ a layer may include from.
struct Layer {
    QString folder;
    QStringList allowed;
};

// The includes of the files under src/<folder> that lead to a folder outside `allowed`. `depth` is
// how many path levels name a folder: 1 for the layers ("runtime/"), 2 for the runtime's groups
// ("runtime/time/").
QStringList upwardIncludes(const Layer& layer, int depth = 1) {
    static const QRegularExpression layerInclude(QStringLiteral(R"(^\s*#\s*include\s*"([a-z]+)/)"),
                                                 QRegularExpression::MultilineOption);
    static const QRegularExpression groupInclude(QStringLiteral(R"(^\s*#\s*include\s*"runtime/([a-z]+)/)"),
                                                 QRegularExpression::MultilineOption);
    const QRegularExpression& include = depth == 1 ? layerInclude : groupInclude;
    QStringList offenders;
    QDirIterator it(QStringLiteral(VELMORA_SOURCE_DIR "/src/") + layer.folder, {"*.h", "*.cpp"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        auto matches = include.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext()) {
            QString target = matches.next().captured(1);
            if (!layer.allowed.contains(target))
                offenders << file.fileName() + " -> " + target;
        }
    }
    return offenders;
}

} // namespace

TEST(Layering, NoFileIncludesAnUpperLayer) {
    const Layer layers[] = {
        {"runtime", {"runtime"}}, {"art", {"art", "runtime"}}, {"app", {"app", "art", "runtime"}}};
    for (const auto& layer : layers)
        EXPECT_EQ(upwardIncludes(layer), QStringList()) << layer.folder.toStdString();
}

// The runtime's groups, lowest first. display and render are one scene: nodes hold rasters and
// graphics, and the renderer paints nodes.
TEST(Layering, RuntimeGroupsIncludeOnlyTheGroupsBelowThem) {
    const QStringList base{"core", "events", "time"};
    const QStringList scene = base + QStringList{"display", "render"};
    const Layer groups[] = {
        {"runtime/core", {"core"}},
        {"runtime/events", {"events", "core"}},
        {"runtime/time", base},
        {"runtime/render", {"render", "display", "core"}},
        {"runtime/display", scene},
        {"runtime/input", scene + QStringList{"input"}},
        {"runtime/text", scene + QStringList{"input", "text"}},
        {"runtime/codecs", base + QStringList{"render", "codecs"}},
        {"runtime/services", base + QStringList{"codecs", "services"}},
        {"runtime/platform", base + QStringList{"codecs", "services", "platform"}},
    };
    for (const auto& group : groups)
        EXPECT_EQ(upwardIncludes(group, 2), QStringList()) << group.folder.toStdString();
}
