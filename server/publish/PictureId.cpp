#include "publish/PictureId.h"

#include <QStringList>
#include <array>

namespace publish {

namespace {

constexpr std::array<qsizetype, 4> groupLengths{8, 8, 9, 10};

bool isGroup(QStringView group, qsizetype length) {
    if (group.size() != length)
        return false;
    for (QChar c : group)
        if (!PictureId::alphabet().contains(c))
            return false;
    return true;
}

} // namespace

const QString& PictureId::alphabet() {
    static const QString letters =
        QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXTZabcdefghiklmnopqrstuvwxyz");
    return letters;
}

bool PictureId::isValid(const QString& text) {
    const QStringList groups = text.split(QLatin1Char('-'));
    if (groups.size() != qsizetype(groupLengths.size()))
        return false;
    for (size_t i = 0; i < groupLengths.size(); ++i)
        if (!isGroup(groups[qsizetype(i)], groupLengths[i]))
            return false;
    return true;
}

} // namespace publish
