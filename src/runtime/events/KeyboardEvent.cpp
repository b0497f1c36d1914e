/*
 * Translates Qt key numbers into the runtime's key codes. Letters and digits pass through by
 * range, since both sides number them alike; other keys go through a hash table, and a key found
 * in neither place yields 0.
 */
#include "runtime/events/KeyboardEvent.h"

#include <QHash>

namespace rt {

namespace {

const QHash<int, unsigned>& namedKeys() {
    // Built on the first call and shared by later ones. Return and the keypad's Enter both become
    // ENTER (13), so listeners cannot tell them apart by keyCode.
    static const QHash<int, unsigned> table{
        {Qt::Key_Backspace, KeyboardEvent::BACKSPACE},
        {Qt::Key_Tab, KeyboardEvent::TAB},
        {Qt::Key_Return, KeyboardEvent::ENTER},
        {Qt::Key_Enter, KeyboardEvent::ENTER},
        {Qt::Key_Shift, KeyboardEvent::SHIFT},
        {Qt::Key_Control, KeyboardEvent::CONTROL},
        {Qt::Key_Alt, KeyboardEvent::ALTERNATE},
        {Qt::Key_Escape, KeyboardEvent::ESCAPE},
        {Qt::Key_Space, KeyboardEvent::SPACE},
        {Qt::Key_PageUp, KeyboardEvent::PAGE_UP},
        {Qt::Key_PageDown, KeyboardEvent::PAGE_DOWN},
        {Qt::Key_End, KeyboardEvent::END},
        {Qt::Key_Home, KeyboardEvent::HOME},
        {Qt::Key_Left, KeyboardEvent::LEFT},
        {Qt::Key_Up, KeyboardEvent::UP},
        {Qt::Key_Right, KeyboardEvent::RIGHT},
        {Qt::Key_Down, KeyboardEvent::DOWN},
        {Qt::Key_Insert, KeyboardEvent::INSERT},
        {Qt::Key_Delete, KeyboardEvent::DELETE},
        {Qt::Key_BracketLeft, KeyboardEvent::LEFTBRACKET},
        {Qt::Key_BracketRight, KeyboardEvent::RIGHTBRACKET},
        {Qt::Key_Menu, KeyboardEvent::MENU},
        {Qt::Key_Back, KeyboardEvent::BACK},
        {Qt::Key_Search, KeyboardEvent::SEARCH},
    };
    return table;
}

} // namespace

// Qt::Key_A is 65 and comes back as 65, while Qt::Key_Escape lies outside both ranges and is
// looked up, giving 27.
unsigned KeyboardEvent::keyCodeFromQt(int qtKey) {
    // Qt numbers letters and digits by their upper-case characters, as the runtime does.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<unsigned>(qtKey);
    return namedKeys().value(qtKey, 0);
}

} // namespace rt
