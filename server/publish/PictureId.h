#pragma once

#include <QString>

namespace publish {

// The picture ids the application makes: four groups of 8, 8, 9 and 10 characters of its random
// alphabet joined by "-", 38 characters in all. Only such ids reach storage, file names and pages.
class PictureId {
public:
    // True when text has exactly that form.
    static bool isValid(const QString& text);
    // The alphabet the groups are drawn from (no "Y", no "j").
    static const QString& alphabet();
};

} // namespace publish
