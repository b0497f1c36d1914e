#pragma once

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRectF>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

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
    // What the script's dump steps wrote, one line each.
    QString out;

    explicit ScriptedRun(const QByteArray& script, const QStringList& options = {}, bool firstStart = false) {
        if (!firstStart)
            rememberTitlePageShown(folder.path());
        run(script, options);
    }
    // Runs the executable again in the same folder, with the settings the earlier runs left.
    void run(const QByteArray& script, const QStringList& options = {}) {
        QFile file(folder.filePath("run.script"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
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
        out = QString::fromUtf8(process.readAllStandardOutput());
    }
    // The records the script's `dump` steps wrote, in order.
    std::vector<QJsonObject> dumps() const {
        std::vector<QJsonObject> records;
        for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (const QJsonDocument record = QJsonDocument::fromJson(line.toUtf8()); record.isObject())
                records.push_back(record.object());
        return records;
    }
    // Whether bounds lie on a screen of that size, give or take half a pixel of rounding.
    static bool onScreen(const QRectF& bounds, QSize screen) {
        constexpr double kPixel = 0.5;
        return bounds.left() >= -kPixel && bounds.top() >= -kPixel &&
               bounds.right() <= screen.width() + kPixel && bounds.bottom() <= screen.height() + kPixel;
    }
    // A dump's bounds on the stage, in screen pixels.
    static QRectF boundsOf(const QJsonObject& record) {
        const QJsonObject b = record.value("bounds").toObject();
        return {b.value("x").toDouble(), b.value("y").toDouble(), b.value("width").toDouble(),
                b.value("height").toDouble()};
    }
    // What the dump steps of a node path wrote, in order.
    std::vector<QJsonObject> dumps(const QString& path) const {
        std::vector<QJsonObject> records;
        for (const QJsonObject& record : dumps())
            if (record.value("path").toString() == path)
                records.push_back(record);
        return records;
    }
    // A picture the script wrote, opaque.
    QImage picture(const char* name) const {
        return QImage(folder.filePath(name)).convertToFormat(QImage::Format_RGB32);
    }
};

} // namespace velmora::testing
