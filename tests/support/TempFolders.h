#pragma once

#include "runtime/services/Folders.h"

#include <QDir>
#include <QTemporaryDir>

// Points the application, storage, home and documents folders into one temporary folder for the
// lifetime of the object, and restores the folders before it afterwards. The application folder may
// stay where it is, for the media in it.
class TempFolders {
public:
    enum class Application { Temporary, Kept };

    explicit TempFolders(Application application = Application::Temporary) : saved_(rt::Folders::paths()) {
        for (const char* name : {"app", "storage", "home", "documents"})
            QDir(root_.path()).mkpath(QString::fromLatin1(name));
        rt::Folders::setPaths({application == Application::Kept ? saved_.application : path("app"),
                               path("storage"), path("home"), path("documents")});
    }
    ~TempFolders() { rt::Folders::setPaths(saved_); }
    TempFolders(const TempFolders&) = delete;
    TempFolders& operator=(const TempFolders&) = delete;

    // A path inside the temporary folder.
    QString path(const QString& relative) const { return root_.filePath(relative); }

private:
    QTemporaryDir root_;
    rt::Folders::Paths saved_;
};
