#pragma once

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora::testing {

// Settings in root's storage folder telling that the title page was shown at an earlier start, so
// that a run begins on the bare workspace.
inline void rememberTitlePageShown(const QString& root) {
    QDir().mkpath(root + "/storage");
    QFile settings(root + "/storage/larkmoor_config_storage.store.json");
    EXPECT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(R"({"title_page_seen": true})");
}

// An environment whose storage, home and documents folders lie inside root, so that a run keeps
// no settings or journal where another run, or the user's own application, would find them.
inline QProcessEnvironment environmentInside(const QString& root) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VELMORA_STORAGE_DIR", root + "/storage");
    environment.insert("VELMORA_HOME_DIR", root + "/home");
    environment.insert("VELMORA_DOCUMENTS_DIR", root + "/documents");
    return environment;
}

// The executable in scripted mode at 240 dpi, run to its end in a temporary folder that receives
// its pictures and holds its storage folders; options are added to the command line. Unless it is
// a first start, the run begins after the title page was shown once.
struct ScriptedRun {
    QTemporaryDir folder;
    int exitCode = -1;
    QString err;

    explicit ScriptedRun(const QByteArray& script, const QStringList& options = {}, bool firstStart = false) {
        if (!firstStart)
            rememberTitlePageShown(folder.path());
        run(script, options);
    }
    // Runs the executable again in the same folder, with the settings the earlier runs left.
    void run(const QByteArray& script, const QStringList& options = {}) {
        QFile file(folder.filePath("run.script"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script);
        file.close();
        QProcess process;
        process.setWorkingDirectory(folder.path());
        process.setProcessEnvironment(environmentInside(folder.path()));
        process.start(VELMORA_EXECUTABLE,
                      QStringList{"--headless", "--script", "run.script", "--dpi", "240"} + options);
        EXPECT_TRUE(process.waitForFinished(60000));
        exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        err = QString::fromUtf8(process.readAllStandardError());
    }
    // A picture the script wrote, opaque.
    QImage picture(const char* name) const {
        return QImage(folder.filePath(name)).convertToFormat(QImage::Format_RGB32);
    }
};

} // namespace velmora::testing
