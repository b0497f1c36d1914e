/*
 * Turns a key name or a Qt key event into the KeyStroke the runtime reports. A name loses its
 * modifier prefixes one at a time by recursion; what remains is tried as a single character and
 * then against a fixed table. A Qt event takes its key code from KeyboardEvent and its character
 * from the event's text. Nothing is kept between calls.
 */
#include "runtime/input/KeyTable.h"

#include "runtime/events/KeyboardEvent.h"

#include <QKeyEvent>
#include <array>

namespace rt {

namespace {

struct NamedKey {
    const char* name;
    KeyStroke stroke;
};

using K = KeyboardEvent;
constexpr std::array kNamedKeys{
    NamedKey{"BACKSPACE", {K::BACKSPACE, 8}},
    NamedKey{"TAB", {K::TAB, 9}},
    NamedKey{"ENTER", {K::ENTER, 13}},
    NamedKey{"SHIFT", {K::SHIFT, 0}},
    NamedKey{"CONTROL", {K::CONTROL, 0}},
    NamedKey{"ALTERNATE", {K::ALTERNATE, 0}},
    NamedKey{"ESCAPE", {K::ESCAPE, 27}},
    NamedKey{"SPACE", {K::SPACE, 32}},
    NamedKey{"LEFTBRACKET", {K::LEFTBRACKET, '['}},
    NamedKey{"RIGHTBRACKET", {K::RIGHTBRACKET, ']'}},
    NamedKey{"PAGE_UP", {K::PAGE_UP, 0}},
    NamedKey{"PAGE_DOWN", {K::PAGE_DOWN, 0}},
    NamedKey{"END", {K::END, 0}},
    NamedKey{"HOME", {K::HOME, 0}},
    NamedKey{"LEFT", {K::LEFT, 0}},
    NamedKey{"UP", {K::UP, 0}},
    NamedKey{"RIGHT", {K::RIGHT, 0}},
    NamedKey{"DOWN", {K::DOWN, 0}},
    NamedKey{"INSERT", {K::INSERT, 0}},
    NamedKey{"DELETE", {K::DELETE, 127}},
    NamedKey{"MENU", {K::MENU, 0}},
    NamedKey{"BACK", {K::BACK, 0}},
    NamedKey{"SEARCH", {K::SEARCH, 0}},
};

} // namespace

std::optional<KeyStroke> KeyTable::byName(const QString& name) {
    const std::pair<QLatin1String, Qt::KeyboardModifier> held[] = {
        {QLatin1String("CTRL+"), Qt::ControlModifier}, {QLatin1String("SHIFT+"), Qt::ShiftModifier}};
    // CTRL+SHIFT+Z loses CTRL+, then SHIFT+, resolves Z, and gains Shift and then Control on the
    // way back. A bare CTRL+ is not stripped, so it ends as an unknown name.
    for (const auto& [prefix, modifier] : held)
        if (name.startsWith(prefix, Qt::CaseInsensitive) && name.size() > prefix.size()) {
            auto stroke = byName(name.mid(prefix.size()));
            if (stroke)
                stroke->modifiers |= modifier;
            return stroke;
        }
    if (name.size() == 1) {
        const QChar c = name[0];
        // isLetterOrNumber alone would admit letters of other scripts. Punctuation needs its table
        // name, such as LEFTBRACKET.
        if (c.unicode() > 0x7f || !c.isLetterOrNumber())
            return std::nullopt;
        // The key code is the capital's while the character keeps its case: a gives 65 and 97, A
        // gives 65 and 65.
        return KeyStroke{c.toUpper().unicode(), c.unicode()};
    }
    for (const NamedKey& key : kNamedKeys)
        if (name.compare(QLatin1String(key.name), Qt::CaseInsensitive) == 0)
            return key.stroke;
    return std::nullopt;
}

KeyStroke KeyTable::fromQt(const QKeyEvent& event) {
    const QString text = event.text();
    // isPrint refuses control characters, so these three are let in by hand; empty or longer texts
    // report character 0.
    const bool printable = text.size() == 1 && (text[0].isPrint() || text[0] == QLatin1Char('\b') ||
                                                text[0] == QLatin1Char('\t') || text[0] == QLatin1Char('\r'));
    return KeyStroke{KeyboardEvent::keyCodeFromQt(event.key()), printable ? text[0].unicode() : 0u};
}

} // namespace rt
