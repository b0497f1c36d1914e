#pragma once

#include <QString>

namespace rt {

// The folders the application works in. Taken from the environment on first use
// (VELMORA_APP_DIR, VELMORA_STORAGE_DIR, VELMORA_HOME_DIR, VELMORA_DOCUMENTS_DIR), otherwise
// "media" beside the executable and the platform's standard locations. Tests set their own.
class Folders {
public:
    struct Paths {
        QString application;
        QString storage;
        QString home;
        QString documents;
    };

    // The folders in use; computed from the environment on the first call.
    static const Paths& paths();
    // Replaces the folders in use (tests point them at temporary folders).
    static void setPaths(Paths paths);
    // The folders the environment and the platform give, ignoring any set by setPaths.
    static Paths fromEnvironment();

    // The application folder, read-only media.
    static QString application() { return paths().application; }
    // The application's private, writable storage folder.
    static QString storage() { return paths().storage; }
    // The user's home folder (the gallery folder lies below it).
    static QString home() { return paths().home; }
    // The user's documents folder.
    static QString documents() { return paths().documents; }

    // The full path of a path relative to the application folder; the empty text for an absolute
    // path, or one whose ".." would leave the folder.
    static QString insideApplication(const QString& relativePath);
};

} // namespace rt
