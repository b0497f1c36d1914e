/*
 * Keeps one set of working folders for the whole process and resolves media paths against its
 * application folder. The set is filled on the first call to paths unless setPaths came before,
 * and later changes to the environment have no effect on it.
 */
#include "runtime/services/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <optional>

namespace rt {

namespace {

std::optional<Folders::Paths>& current() {
    static std::optional<Folders::Paths> paths;
    return paths;
}

QString fromVariable(const char* name, const QString& fallback) {
    // A variable that is set but empty counts as unset.
    const QString value = qEnvironmentVariable(name);
    return QDir::cleanPath(value.isEmpty() ? fallback : value);
}

QString standard(QStandardPaths::StandardLocation location) {
    return QStandardPaths::writableLocation(location);
}

} // namespace

const Folders::Paths& Folders::paths() {
    if (!current())
        current() = fromEnvironment();
    return *current();
}

void Folders::setPaths(Paths paths) {
    current() = std::move(paths);
}

Folders::Paths Folders::fromEnvironment() {
    // Qt can tell this folder only once the application object exists, so paths must not be called
    // earlier unless setPaths ran first.
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("media"));
    return {fromVariable("VELMORA_APP_DIR", beside),
            fromVariable("VELMORA_STORAGE_DIR", standard(QStandardPaths::AppDataLocation)),
            fromVariable("VELMORA_HOME_DIR", standard(QStandardPaths::HomeLocation)),
            fromVariable("VELMORA_DOCUMENTS_DIR", standard(QStandardPaths::DocumentsLocation))};
}

QString Folders::insideApplication(const QString& relativePath) {
    if (relativePath.isEmpty() || QDir::isAbsolutePath(relativePath) || relativePath.startsWith(u'\\'))
        return {};
    const QString root = QDir::cleanPath(application());
    const QString resolved = QDir::cleanPath(root + u'/' + relativePath);
    // The slash in the comparison keeps sibling folders out: with root /app/media,
    // "../media2/a.txt" resolves to /app/media2/a.txt, which starts with the root but not with the
    // root and a slash. The root itself, as from ".", is refused too.
    if (!resolved.startsWith(root + u'/'))
        return {};
    return resolved;
}

} // namespace rt
