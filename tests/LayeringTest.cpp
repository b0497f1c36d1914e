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

QStringList upwardIncludes(const Layer& layer) {
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*"([a-z]+)/)"),
                                            QRegularExpression::MultilineOption);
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
    const Layer layers[] = {{"runtime", {"runtime"}}, {"art", {"art", "runtime"}}, {"app", {"app", "art", "runtime"}}};
    for (const auto& layer : layers)
        EXPECT_EQ(upwardIncludes(layer), QStringList()) << layer.folder.toStdString();
}
