#include "publish/LinkShortener.h"

#include <QRandomGenerator>
#include <algorithm>

namespace publish {

namespace {

const QString& codeLetters() {
    static const QString letters =
        QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return letters;
}

// A fresh code collides with an existing one about once in 62^8 / (codes made): a few tries are
// plenty.
constexpr int attempts = 4;

QString text(const QVariant& value) {
    return value.toString();
}

} // namespace

QString LinkShortener::randomCode() {
    QString code;
    for (int i = 0; i < codeLength; ++i)
        code += codeLetters()[QRandomGenerator::system()->bounded(int(codeLetters().size()))];
    return code;
}

bool LinkShortener::isCode(const QString& text) {
    return text.size() == codeLength &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return codeLetters().contains(c); });
}

Lookup<QString> LinkShortener::existingCode(const QString& id) {
    return database_.first(QStringLiteral("SELECT code FROM links WHERE id = ?"), {id}).map(text);
}

Lookup<QString> LinkShortener::codeFor(const QString& id) {
    // An instance racing on the same id loses the insert quietly and reads the winner's code.
    for (int i = 0; i < attempts; ++i) {
        Lookup<QString> code = existingCode(id);
        if (code.state != Lookup<QString>::State::Missing)
            return code;
        if (!database_.run(
                QStringLiteral("INSERT INTO links (code, id) VALUES (?, ?) ON CONFLICT DO NOTHING"),
                {randomCode(), id}))
            return Lookup<QString>::failed();
    }
    return existingCode(id);
}

Lookup<QString> LinkShortener::idFor(const QString& code) {
    return database_.first(QStringLiteral("SELECT id FROM links WHERE code = ?"), {code}).map(text);
}

} // namespace publish
