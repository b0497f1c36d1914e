/*
 * Turns key presses and input-method events into edits of a QTextDocument through one QTextCursor,
 * whose anchor and position are both the selection and the caret. keyDown tries deletion, Enter,
 * caret movement and plain typing in that order; typed and committed text meet in typeText, which
 * enforces the length limit. Composition text takes another path: showPreedit writes it into the
 * layout of the caret's block, so length() and the limit don't count it.
 */
#include "runtime/text/TextFieldEditor.h"

#include "runtime/events/KeyboardEvent.h"

#include <QInputMethodEvent>
#include <algorithm>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <array>

namespace rt {

namespace {

struct CaretKey {
    unsigned keyCode;
    QTextCursor::MoveOperation plain;
    QTextCursor::MoveOperation withControl;
};

constexpr std::array kCaretKeys{
    CaretKey{KeyboardEvent::END, QTextCursor::EndOfLine, QTextCursor::End},
    CaretKey{KeyboardEvent::HOME, QTextCursor::StartOfLine, QTextCursor::Start},
    CaretKey{KeyboardEvent::LEFT, QTextCursor::PreviousCharacter, QTextCursor::PreviousWord},
    CaretKey{KeyboardEvent::UP, QTextCursor::Up, QTextCursor::Start},
    CaretKey{KeyboardEvent::RIGHT, QTextCursor::NextCharacter, QTextCursor::NextWord},
    CaretKey{KeyboardEvent::DOWN, QTextCursor::Down, QTextCursor::End},
};

// Codes below 32 and 127 are control characters; 0, a key without a character, fails here too.
bool printable(unsigned charCode) {
    return charCode >= 32 && charCode != 127;
}

bool movesCaret(unsigned keyCode) {
    return std::any_of(kCaretKeys.begin(), kCaretKeys.end(),
                       [keyCode](const CaretKey& caretKey) { return caretKey.keyCode == keyCode; });
}

QTextCharFormat underlined() {
    QTextCharFormat format;
    format.setFontUnderline(true);
    return format;
}

} // namespace

// Mirrors the conditions under which keyDown reaches its final typeText, so a change to either
// belongs in both.
bool TextFieldEditor::typesCharacter(const EditKey& key) {
    return !key.control && printable(key.charCode) && !movesCaret(key.keyCode);
}

TextFieldEditor::TextFieldEditor(QTextDocument& document) : document_(document), cursor_(&document) {}

bool TextFieldEditor::keyDown(const EditKey& key) {
    if (key.keyCode == KeyboardEvent::BACKSPACE)
        return erase(QTextCursor::PreviousCharacter);
    if (key.keyCode == KeyboardEvent::DELETE)
        return erase(QTextCursor::NextCharacter);
    if (key.keyCode == KeyboardEvent::ENTER)
        return limits_.multiline && typeText(QString(QChar::ParagraphSeparator));
    // Caret keys are taken before the character test, so a character code that comes with one is
    // never typed.
    if (moveCaret(key))
        return false;
    if (key.control || !printable(key.charCode))
        return false;
    return typeText(QString::fromUcs4(reinterpret_cast<const char32_t*>(&key.charCode), 1));
}

bool TextFieldEditor::moveCaret(const EditKey& key) {
    for (const CaretKey& caretKey : kCaretKeys) {
        if (caretKey.keyCode != key.keyCode)
            continue;
        const auto mode = key.shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
        const bool sideways = key.keyCode == KeyboardEvent::LEFT || key.keyCode == KeyboardEvent::RIGHT;
        // A plain Left or Right collapses a selection to its edge instead of stepping: with 3 to 7
        // selected, Left lands on 3 and Right on 7.
        if (!key.shift && !key.control && sideways && cursor_.hasSelection())
            cursor_.setPosition(key.keyCode == KeyboardEvent::LEFT ? selectionBegin() : selectionEnd());
        else
            cursor_.movePosition(key.control ? caretKey.withControl : caretKey.plain, mode);
        // True means the key was recognised, even if the caret was already at the edge and stayed
        // put.
        return true;
    }
    return false;
}

bool TextFieldEditor::erase(QTextCursor::MoveOperation direction) {
    // Without a selection, one is made by stretching over the neighbouring character; the move
    // fails at the document's edge, where nothing is left to delete.
    if (!cursor_.hasSelection() && !cursor_.movePosition(direction, QTextCursor::KeepAnchor))
        return false;
    cursor_.removeSelectedText();
    return true;
}

bool TextFieldEditor::typeText(const QString& text) {
    // The selection is about to be replaced, so its characters count as free: with a limit of 10,
    // length 9 and 3 selected, room is 4.
    const int room = limits_.maxChars > 0 ? limits_.maxChars - length() + (selectionEnd() - selectionBegin())
                                          : int(text.size());
    // Text already over the limit makes room negative, and left() returns the whole string for a
    // negative count, hence the floor at 0.
    const QString accepted = text.left(qMax(0, room));
    // With a selection, empty text still goes on: the insertion then just deletes what is
    // selected.
    if (accepted.isEmpty() && !cursor_.hasSelection())
        return false;
    // Inside an edit block the cursor does not find its x on the line, which would itemize the
    // whole paragraph at every character; a move up or down finds it again.
    cursor_.beginEditBlock();
    cursor_.insertText(accepted, insertFormat_);
    cursor_.endEditBlock();
    return true;
}

bool TextFieldEditor::inputMethod(const QInputMethodEvent& event) {
    bool changed = false;
    if (event.replacementLength() > 0) {
        // The replacement start is relative to the caret: caret 10, start -3 and length 3 select 7
        // to 10.
        const int start = qMax(0, cursor_.position() + event.replacementStart());
        cursor_.setPosition(start);
        cursor_.setPosition(qMin(length(), start + event.replacementLength()), QTextCursor::KeepAnchor);
        changed = cursor_.hasSelection();
    }
    // An empty commit string still has to remove the selection, whether the replacement range
    // above or one the user made.
    if (!event.commitString().isEmpty() || cursor_.hasSelection())
        changed = typeText(event.commitString()) || changed;
    // Comes after the commit because the composition is placed at the caret, which the commit has
    // moved.
    showPreedit(event);
    return changed;
}

void TextFieldEditor::showPreedit(const QInputMethodEvent& event) {
    preedit_ = event.preeditString();
    preeditCaret_ = int(preedit_.size());
    const QTextBlock block = cursor_.block();
    // Layout offsets count from the start of the block: a caret at 25 in a block starting at 20
    // gives 5, and an attribute starting at 2 is formatted from 7.
    const int at = cursor_.position() - block.position();
    QList<QTextLayout::FormatRange> formats;
    for (const auto& attribute : event.attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor)
            preeditCaret_ = attribute.start;
        const QTextCharFormat look = attribute.value.value<QTextFormat>().toCharFormat();
        if (attribute.type == QInputMethodEvent::TextFormat && look.isValid())
            formats.append({at + attribute.start, attribute.length, look});
    }
    // A composition that brings no formats of its own is underlined, to set it apart from
    // committed text.
    if (formats.isEmpty() && !preedit_.isEmpty())
        formats.append({at, int(preedit_.size()), underlined()});
    QTextLayout* layout = block.layout();
    layout->setPreeditArea(preedit_.isEmpty() ? -1 : at, preedit_);
    layout->setFormats(formats);
    // The layout was changed behind the document's back, so the block must be marked for a new
    // layout to show the composition.
    document_.markContentsDirty(block.position(), block.length());
}

// An empty event makes showPreedit remove text and formats from the block the caret is in at that
// moment.
void TextFieldEditor::clearPreedit() {
    if (!preedit_.isEmpty())
        showPreedit(QInputMethodEvent());
}

// With a composition, offset 0 in it becomes -2 and offset 3 becomes -5.
int TextFieldEditor::paintedCaret() const {
    // The document layout reads values below -1 as a caret inside the preedit area.
    return preedit_.isEmpty() ? caretIndex() : -(preeditCaret_ + 2);
}

void TextFieldEditor::setSelection(int anchor, int caret) {
    const int end = length();
    cursor_.setPosition(qBound(0, anchor, end));
    cursor_.setPosition(qBound(0, caret, end), QTextCursor::KeepAnchor);
}

// characterCount includes the final paragraph separator that even an empty document has, so empty
// text gives 0 and valid caret positions run from 0 to this value.
int TextFieldEditor::length() const {
    return document_.characterCount() - 1;
}

} // namespace rt
