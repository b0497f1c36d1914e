#pragma once

#include <QString>
#include <ostream>

// Lets GoogleTest show QString (and lists of them) as text in failure messages. Internal linkage
// keeps it from clashing with a printer another test file may define.
[[maybe_unused]] static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
