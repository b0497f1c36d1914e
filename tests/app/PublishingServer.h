#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora::testing {

// The publishing service on 127.0.0.1 with a free port, its SQLite database and pictures in a
// temporary folder; stopped when it goes. Start it inside ASSERT_NO_FATAL_FAILURE.
class PublishingServer {
public:
    void start() {
        process_.setProgram(QStringLiteral(VELMORA_PUBLISH_EXECUTABLE));
        process_.setArguments({"--listen", "127.0.0.1:0", "--data", data_.path()});
        process_.start();
        ASSERT_TRUE(process_.waitForStarted());
        // "velmora-publish listening on http://HOST:PORT/"
        while (!process_.canReadLine())
            ASSERT_TRUE(process_.waitForReadyRead(30000)) << process_.readAllStandardError().toStdString();
        const QString line = QString::fromUtf8(process_.readLine()).trimmed();
        const qsizetype at = line.indexOf(QLatin1String("http://"));
        ASSERT_GE(at, 0) << line.toStdString();
        root_ = line.mid(at + 7);
    }
    ~PublishingServer() {
        process_.terminate();
        process_.waitForFinished(10000);
    }

    // "127.0.0.1:PORT/", the application's publishing service root.
    const QString& root() const { return root_; }
    QString url(const QString& path) const { return QStringLiteral("http://") + root_ + path; }
    // How many pictures (not thumbnails) the service holds.
    int pictures() const {
        return int(QDir(data_.filePath("pictures")).entryList({"*.picture.jpg"}, QDir::Files).size());
    }

private:
    QTemporaryDir data_;
    QProcess process_;
    QString root_;
};

} // namespace velmora::testing
