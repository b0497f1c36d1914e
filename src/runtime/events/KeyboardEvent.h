#pragma once

#include "runtime/events/Event.h"

namespace rt {

// A key press or release, bubbling from the focused node (or the stage). keyCode uses the display
// runtime's codes: letters are their capitals, digits their characters, and the named keys below.
class KeyboardEvent : public Event {
public:
    std::unique_ptr<Event> clone() const override { return std::make_unique<KeyboardEvent>(*this); }
    explicit KeyboardEvent(const QString& type) : Event(type, true, true) {}

    unsigned keyCode = 0;
    // The character typed, 0 for keys that type none.
    unsigned charCode = 0;
    bool ctrlKey = false, shiftKey = false, altKey = false;

    // The runtime key code of a Qt::Key, 0 for keys without one.
    static unsigned keyCodeFromQt(int qtKey);

    static constexpr unsigned BACKSPACE = 8, TAB = 9, ENTER = 13, SHIFT = 16, CONTROL = 17, ALTERNATE = 18,
                              ESCAPE = 27, SPACE = 32, PAGE_UP = 33, PAGE_DOWN = 34, END = 35, HOME = 36,
                              LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40, INSERT = 45, DELETE = 46,
                              LEFTBRACKET = 219, RIGHTBRACKET = 221;
    // Device keys of phones.
    static constexpr unsigned MENU = 0x01000012, BACK = 0x01000016, SEARCH = 0x0100001F;

    static inline const QString KEY_DOWN = QStringLiteral("keyDown");
    static inline const QString KEY_UP = QStringLiteral("keyUp");
};

} // namespace rt
