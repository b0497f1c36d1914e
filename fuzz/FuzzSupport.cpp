/*
 * Creates one process-wide application and one temporary folder tree, then resolves names inside
 * that tree. Call setUp before writing to a path, because the path helpers only join names and do
 * not create the subfolders.
 */
#include "FuzzSupport.h"

#include "runtime/services/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace fuzz {

namespace {

QTemporaryDir& root() {
    static QTemporaryDir dir;
    return dir;
}

} // namespace

void setUp() {
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps references to argc and argv, so both need static storage to outlive
    // this call.
    static int argc = 1;
    static char name[] = "velmora_fuzz";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    for (const char* folder : {"app", "storage", "home", "documents"})
        QDir(root().path()).mkpath(QString::fromLatin1(folder));
    rt::Folders::setPaths({root().filePath("app"), root().filePath("storage"), root().filePath("home"),
                           root().filePath("documents")});
}

QString applicationPath(const QString& name) {
    return QDir(root().filePath("app")).filePath(name);
}

QString storagePath(const QString& name) {
    return QDir(root().filePath("storage")).filePath(name);
}

void processEvents() {
    QCoreApplication::processEvents();
}

} // namespace fuzz
