#include "runtime/QStringPrinter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QString kSources = QStringLiteral(VELMORA_SOURCE_DIR "/src/");
const QString kFixture = QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/layering/");

// Which folders a folder may include from. An include names its target after `prefix`, the path
// every include of this level starts with: "" for the layers ("runtime/..."), "runtime/" for the
// runtime's groups, "app/" for the application's folders. A file right under the prefix is named
// by its file name ("Velmora.h").
struct Layer {
    QString folder;
    QStringList allowed;
};

// The includes of the files under root/<folder> (src/ unless given) whose target is not allowed,
// as "file -> target" with the file's path from root, in order.
QStringList upwardIncludes(const Layer& layer, const QString& prefix = {}, const QString& root = kSources) {
    const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*")") +
                                         QRegularExpression::escape(prefix) +
                                         QStringLiteral(R"(([A-Za-z]+)(/|\.h"))"),
                                     QRegularExpression::MultilineOption);
    QStringList offenders;
    QDirIterator it(root + layer.folder, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        auto matches = include.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext()) {
            const auto match = matches.next();
            const QString target = match.captured(1) + (match.captured(2) == "/" ? "" : ".h");
            if (!layer.allowed.contains(target))
                offenders << QDir(root).relativeFilePath(file.fileName()) + " -> " + target;
        }
    }
    offenders.sort();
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
        EXPECT_EQ(upwardIncludes(group, "runtime/"), QStringList()) << group.folder.toStdString();
}

// The application's folders, lowest first. Only the composition at the top of app/ (the
// controller, the document container, the scripted mode's steps) and controller/ may use the
// controller's folder, Velmora.h and DocumentContainer.h; what the others need from there is
// handed to them. IVelmora.h is the controller as layers and windows know it.
const Layer kAppFolders[] = {
    {"app/events", {"events"}},
    {"app/utils", {"utils", "events"}},
    {"app/refreshgallery", {"refreshgallery"}},
    {"app/documentrenderer", {"documentrenderer"}},
    {"app/animationpackage", {"animationpackage", "events", "utils"}},
    {"app/layers", {"layers", "IVelmora.h"}},
    {"app/export", {"export", "refreshgallery", "history", "tools", "layers", "utils", "IVelmora.h"}},
    {"app/history", {"history", "layers", "tools", "utils"}},
    {"app/tools", {"tools", "events", "history", "layers", "utils"}},
    {"app/interfaceelements", {"interfaceelements", "events", "history", "utils"}},
    {"app/rate", {"rate", "utils", "IVelmora.h"}},
    {"app/titlepagepackage", {"titlepagepackage", "events", "utils"}},
    {"app/optionspackage", {"optionspackage", "events", "tools", "userinterface", "utils"}},
    {"app/userinterface",
     {"userinterface", "animationpackage", "events", "history", "interfaceelements", "optionspackage",
      "tools", "utils", "IVelmora.h"}},
    {"app/controller", {"controller", "events", "export", "layers", "tools", "userinterface", "utils", "IVelmora.h"}},
};

TEST(Layering, AppFoldersIncludeOnlyTheFoldersTheTableAllows) {
    for (const auto& folder : kAppFolders) {
        EXPECT_EQ(upwardIncludes(folder, "app/"), QStringList()) << folder.folder.toStdString();
    }
}

TEST(Layering, EveryAppFolderIsInTheTable) {
    const QStringList folders = QDir(kSources + "app").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : folders)
        EXPECT_TRUE(std::any_of(std::begin(kAppFolders), std::end(kAppFolders), [&](const Layer& layer) {
            return layer.folder == "app/" + name;
        })) << name.toStdString();
}

// tests/fixtures/layering: a leaf widget that includes the controller, its folder and the document
// container, beside includes it may have.
TEST(Layering, ALeafThatIncludesTheControllerIsReported) {
    const Layer leaf{"app/optionspackage", {"optionspackage", "events", "utils"}};
    EXPECT_EQ(upwardIncludes(leaf, "app/", kFixture),
              QStringList({"app/optionspackage/SwatchRow.h -> DocumentContainer.h",
                           "app/optionspackage/SwatchRow.h -> Velmora.h",
                           "app/optionspackage/SwatchRow.h -> controller"}));
}
