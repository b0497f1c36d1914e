#pragma once

#include <QByteArray>
#include <QString>

namespace publish::testing {

// Pictures and ids as the application makes them.
class SamplePictures {
public:
    // A JPEG of a painted-looking picture (soft gradients and strokes) at quality 92.
    static QByteArray jpeg(int width, int height);
    // The same JPEG with text in a comment segment after the start marker: still a valid JPEG, and
    // different bytes for every text, so that each upload of a load can be told apart.
    static QByteArray tagged(const QByteArray& jpeg, const QString& text);
    // A new picture id of the application's form (8-8-9-10 characters).
    static QString freshId();
};

} // namespace publish::testing
