#pragma once

#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

class QInputMethodEvent;
class QTextDocument;

namespace rt {

// What the editor needs to know about a key press: runtime key code, typed character, modifiers.
struct EditKey {
    unsigned keyCode = 0;
    unsigned charCode = 0;
    bool shift = false;
    bool control = false;
};

// Edits a text document the way a one-field text input does: a caret with an anchor for the
// selection, typing, deletion, caret movement, and input-method composition. The composition
// (preedit) is shown in the layout only and never becomes part of the text until it is committed.
class TextFieldEditor {
public:
    // The document must outlive the editor.
    explicit TextFieldEditor(QTextDocument& document);

    struct Limits {
        int maxChars = 0;       // 0: no limit
        bool multiline = false; // Enter inserts a line break
    };
    void setLimits(Limits limits) { limits_ = limits; }
    // The format new text is typed with.
    void setInsertFormat(const QTextCharFormat& format) { insertFormat_ = format; }

    // Applies one key press; returns true when the text changed.
    bool keyDown(const EditKey& key);
    // Whether key only types a character, which needs no layout of the text to find where it goes.
    static bool typesCharacter(const EditKey& key);
    // Applies an input-method event (commit, replacement, preedit); returns true when the text changed.
    bool inputMethod(const QInputMethodEvent& event);
    // Replaces the selection with text as typed (maxChars honoured); returns true when the text changed.
    bool typeText(const QString& text);

    int caretIndex() const { return cursor_.position(); }
    int selectionBegin() const { return cursor_.selectionStart(); }
    int selectionEnd() const { return cursor_.selectionEnd(); }
    // Selects from anchor to caret (clamped to the text); equal values place the caret.
    void setSelection(int anchor, int caret);
    const QTextCursor& cursor() const { return cursor_; }
    // Drops the composition without committing it (focus lost, text replaced).
    void clearPreedit();
    const QString& preedit() const { return preedit_; }
    // The caret as QAbstractTextDocumentLayout::PaintContext wants it, inside the preedit if any.
    int paintedCaret() const;

private:
    bool moveCaret(const EditKey& key);
    bool erase(QTextCursor::MoveOperation direction);
    void showPreedit(const QInputMethodEvent& event);
    int length() const;

    QTextDocument& document_;
    QTextCursor cursor_;
    QTextCharFormat insertFormat_;
    Limits limits_;
    QString preedit_;
    int preeditCaret_ = 0;
};

} // namespace rt
