#pragma once

#include <QString>

namespace rt {

// The system's clipboard for text.
class Clipboard {
public:
    static void setText(const QString& text);
    // What the clipboard holds as text; empty when it holds none.
    static QString text();
};

} // namespace rt
