#pragma once

#include <QString>
#include <qnamespace.h>
#include <optional>

class QKeyEvent;

namespace rt {

// A key as the runtime reports it: the key code (KeyboardEvent's codes) and the character it types
// (0 for keys that type nothing).
struct KeyStroke {
    unsigned keyCode = 0;
    unsigned charCode = 0;
    // Held while the key is pressed: Control, Shift.
    Qt::KeyboardModifiers modifiers = {};
    bool operator==(const KeyStroke&) const = default;
};

// The names scripts use for keys: the KeyboardEvent constant names (ENTER, ESCAPE, BACKSPACE, LEFT,
// LEFTBRACKET, BACK, ...) or one letter or digit such as "a" or "7", which types itself; "CTRL+"
// and "SHIFT+" before a name hold those keys down with it ("CTRL+SHIFT+Z").
class KeyTable {
public:
    // The key called name (case-insensitive for named keys); nothing for an unknown name.
    static std::optional<KeyStroke> byName(const QString& name);
    // The runtime's view of a Qt key event: its key code and the printable character it typed.
    static KeyStroke fromQt(const QKeyEvent& event);
};

} // namespace rt
