#pragma once

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora::testing {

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
// its pictures and holds its storage folders; options are added to the command line.
struct ScriptedRun {
    QTemporaryDir folder;
    int exitCode = -1;
    QString err;
    // What the run printed (the dump steps' lines).
    QByteArray out;

    explicit ScriptedRun(const QByteArray& script, const QStringList& options = {}) {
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
        out = process.readAllStandardOutput();
    }
    // A picture the script wrote, opaque.
    QImage picture(const char* name) const {
        return QImage(folder.filePath(name)).convertToFormat(QImage::Format_RGB32);
    }
};

} // namespace velmora::testing
