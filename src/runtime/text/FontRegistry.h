#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace rt {

// The faces the application ships. Text is drawn only with these: a requested name such as "Arial"
// resolves to a shipped metric-compatible family, and any name we do not know to the default face.
class FontRegistry {
public:
    // Registers every .ttf/.otf in the folder with Qt; returns how many faces were added.
    static int loadFolder(const QString& folder);
    // Loads media/fonts beside the executable once, unless a folder was loaded already.
    static void ensureLoaded();
    // The shipped families registered so far.
    static QStringList families();
    // The shipped family that stands in for a requested name (exact shipped names map to themselves).
    static QString resolve(const QString& requested);
    // A font of the resolved family at a pixel size, antialiased.
    static QFont font(const QString& requested, double pixelSize, bool bold = false, bool italic = false);

    static inline const QString DEFAULT_FAMILY = QStringLiteral("Liberation Sans");
};

} // namespace rt
