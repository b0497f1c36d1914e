#pragma once

#include "publish/Database.h"
#include "publish/Lookup.h"

namespace publish {

// One short code per picture id, made once and kept: asking again for the same id, on any
// instance sharing the database, gives the same code.
class LinkShortener {
public:
    // Characters in a code, from the 62 letters and digits.
    static constexpr int codeLength = 8;

    explicit LinkShortener(Database& database) : database_(database) {}

    // The code for id, made when it has none yet.
    Lookup<QString> codeFor(const QString& id);
    // The picture id a code stands for.
    Lookup<QString> idFor(const QString& code);
    // True when text could be a code (checked before it reaches the database).
    static bool isCode(const QString& text);

private:
    Lookup<QString> existingCode(const QString& id);
    static QString randomCode();

    Database& database_;
};

} // namespace publish
