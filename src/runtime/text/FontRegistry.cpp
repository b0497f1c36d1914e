#include "runtime/text/FontRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QHash>

namespace rt {

namespace {

QStringList& shipped() {
    static QStringList list;
    return list;
}

// Metric-compatible shipped faces for the names artwork and settings ask for.
const QHash<QString, QString>& aliases() {
    // Keys must be lower case, because resolve() lowers the requested name before looking it up.
    static const QHash<QString, QString> table{
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("verdana"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("_sans"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("times"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("_serif"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("courier"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("_typewriter"), QStringLiteral("Liberation Mono")},
    };
    return table;
}

bool isShipped(const QString& family) {
    return shipped().contains(family, Qt::CaseInsensitive);
}

} // namespace

int FontRegistry::loadFolder(const QString& folder) {
    int added = 0;
    const QDir dir(folder);
    const auto files = dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files);
    for (const QString& file : files) {
        const int id = QFontDatabase::addApplicationFont(dir.filePath(file));
        // Qt answers -1 for a file it cannot load; such a file is skipped and not counted.
        if (id < 0)
            continue;
        // Counts files, not families: a regular and a bold file of one family add 2 here but one
        // name to the list.
        ++added;
        for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
            if (!isShipped(family))
                shipped().append(family);
        }
    }
    return added;
}

void FontRegistry::ensureLoaded() {
    // An empty list is the sign that nothing is loaded, so a folder that yields no fonts is
    // scanned again on the next call.
    if (shipped().isEmpty())
        loadFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/media/fonts"));
}

QStringList FontRegistry::families() {
    return shipped();
}

QString FontRegistry::resolve(const QString& requested) {
    ensureLoaded();
    const QString key = requested.trimmed().toLower();
    for (const QString& family : shipped()) {
        // Returns the registered spelling, so " dejavu sans " gives "DejaVu Sans" when that family
        // is shipped.
        if (family.toLower() == key)
            return family;
    }
    const QString alias = aliases().value(key);
    // An alias counts only when its family was really registered; otherwise the default name is
    // returned.
    if (!alias.isEmpty() && isShipped(alias))
        return alias;
    return DEFAULT_FAMILY;
}

QFont FontRegistry::font(const QString& requested, double pixelSize, bool bold, bool italic) {
    QFont font;
    // One family only: QFontInfo on a font with several families crashes in Qt 6.4.
    font.setFamily(resolve(requested));
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    // Qt draws glyphs above 64 pixels as outlines it has FreeType hint at the face's full scale,
    // and an unhinted glyph loaded from the same face at another size in between changes those
    // outlines by a fraction of a pixel: a large text drawn live and the same text replayed after a
    // smaller one differed in hundreds of pixels. Every glyph of a shipped face is hinted alike.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace rt
