#pragma once

#include "runtime/display/InteractiveObject.h"
#include "runtime/events/Listener.h"
#include "runtime/render/PaintCache.h"
#include "runtime/text/TextFieldEditor.h"
#include "runtime/text/TextFormat.h"

#include <QColor>
#include <QVariant>
#include <memory>
#include <utility>

class QInputMethodEvent;
class QTextDocument;

namespace rt {

class FocusEvent;

enum class TextFieldAutoSize { None, Left, Center, Right };
enum class TextFieldType { Dynamic, Input };

// A text label or input field drawn from a QTextDocument with the shipped fonts. The box (width and
// height) frames the text with a 2-pixel gutter; with autoSize the box follows the text, keeping its
// left edge, centre or right edge. htmlText reads and writes the small markup of TextMarkup.
//
// Editing an input field:
// 1. A press on the field focuses it (after mouseFocusChange on the old focus) and places the caret.
// 2. Keys (keyDown with charCode) and input-method events edit the text; "change" follows each edit.
// 3. A press anywhere else raises mouseFocusChange on the field and, unless cancelled, takes the focus
//    away (focusOut here, focusIn on the pressed field if that is another input field); Tab moves the
//    focus to the next input field after keyFocusChange. Losing the focus lets the soft keyboard go.
class TextField : public InteractiveObject {
public:
    static std::shared_ptr<TextField> create();
    ~TextField() override;

    // The characters, line breaks as '\n'. Setting replaces everything in the default format.
    QString text() const;
    void setText(const QString& text);
    // The content in the small markup; setting parses it over the default format.
    QString htmlText() const;
    void setHtmlText(const QString& markup);
    // Adds text at the end in the default format.
    void appendText(const QString& text);
    // Replaces characters begin..end (end excluded) with text in the default format.
    void replaceText(int begin, int end, const QString& text);
    void replaceSelectedText(const QString& text);
    int length() const;
    int numLines() const;

    // The format of new text: typed, or set through text / htmlText. Setting takes over the set fields
    // and leaves the text already there as it is.
    const TextFormat& defaultTextFormat() const { return defaultFormat_; }
    void setDefaultTextFormat(const TextFormat& format);
    // Applies the set fields of format to characters begin..end (all text when begin is -1; one
    // character when only end is -1).
    void setTextFormat(const TextFormat& format, int begin = -1, int end = -1);
    // The fields shared by every character of the range (same range rules as setTextFormat).
    TextFormat getTextFormat(int begin = -1, int end = -1) const;

    TextFieldAutoSize autoSize() const { return autoSize_; }
    void setAutoSize(TextFieldAutoSize autoSize);
    bool multiline() const { return multiline_; }
    void setMultiline(bool multiline);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wordWrap);
    // The box size in the field's own units (the base width/height scale the node instead).
    double boxWidth() const {
        settle();
        return boxWidth_;
    }
    double boxHeight() const {
        settle();
        return boxHeight_;
    }
    // Sets the box width; width() reads it back times scaleX.
    void setWidth(double width);
    void setHeight(double height);
    // Size of the laid-out text without the gutter.
    double textWidth() const;
    double textHeight() const;

    TextFieldType type() const { return type_; }
    void setType(TextFieldType type);
    bool selectable() const { return selectable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }
    bool displayAsPassword() const { return password_; }
    void setDisplayAsPassword(bool password);
    // Most characters the user may enter; 0 for no limit. Text set by code is not cut.
    int maxChars() const { return maxChars_; }
    void setMaxChars(int maxChars);

    bool background() const { return background_; }
    void setBackground(bool on);
    unsigned backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(unsigned rgb);
    bool border() const { return border_; }
    void setBorder(bool on);
    unsigned borderColor() const { return borderColor_; }
    void setBorderColor(unsigned rgb);

    int caretIndex() const { return editor_.caretIndex(); }
    int selectionBeginIndex() const { return editor_.selectionBegin(); }
    int selectionEndIndex() const { return editor_.selectionEnd(); }
    // Selects begin..end with the caret at end; equal values place the caret.
    void setSelection(int begin, int end);
    // Whether this field has the stage's focus.
    bool hasFocus() const;
    // Asks the soft keyboard to appear for this field; false off the stage.
    bool requestSoftKeyboard();

    // Host entry points for the focused field: input-method events and queries (geometry in stage units).
    void inputMethodEvent(const QInputMethodEvent& event);
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const;

    void paintContent(QPainter& painter, const ColorTransform& color) const override;
    Rect contentBounds() const override { return {0, 0, boxWidth(), boxHeight()}; }
    std::uint64_t contentRevision() const override { return revision_; }
    bool hitTestContent(Point local) const override { return contentBounds().contains(local); }
    // Adds the box to the tweenable width and height.
    bool setNumericProperty(const QString& name, double value) override;

    static constexpr double GUTTER = 2;

protected:
    TextField();

private:
    void listenToSelf();
    void onKeyDown(Event& event);
    void onPress(Event& event);
    void onFocusIn();
    void onFocusOut(const FocusEvent& event);
    void onPressWhileFocused(Event& event);
    void moveKeyFocus(bool backwards);
    bool askFocusChange(const QString& kind, const std::shared_ptr<InteractiveObject>& next);
    void edited(bool changed);
    void replaceRange(int begin, int end, const QString& text);
    void normaliseFormats();
    // The characters first..last (last excluded) that begin and end name, by the rules of setTextFormat;
    // not yet cut to the text.
    std::pair<int, int> formatRange(int begin, int end) const;
    void updateEditor();
    void relayout();
    // Lays the text out if typing has left it stale; every reader of the layout or the box calls it.
    void settle() const;
    // Keeps Qt from laying the edited paragraph out again at every typed character.
    void holdLayout();
    void fitBox(double width, double height);
    Rect caretRect() const;
    bool isInput() const { return type_ == TextFieldType::Input; }
    // The document as laid out and painted: the masked copy for passwords, else the text itself.
    const QTextDocument& shownDocument() const {
        settle();
        return masked_ ? *masked_ : *document_;
    }
    void paintBox(QPainter& painter, const ColorTransform& color) const;
    void paintText(QPainter& painter, const ColorTransform& color) const;
    // The shown document in the colours of color, made once per text and transform.
    const QTextDocument& recoloured(const ColorTransform& color) const;

    std::unique_ptr<QTextDocument> document_;
    std::unique_ptr<QTextDocument> masked_;
    TextFieldEditor editor_;
    TextFormat defaultFormat_ = TextFormat::defaults();
    TextFieldAutoSize autoSize_ = TextFieldAutoSize::None;
    TextFieldType type_ = TextFieldType::Dynamic;
    double boxWidth_ = 100;
    double boxHeight_ = 100;
    bool multiline_ = false;
    bool wordWrap_ = false;
    bool selectable_ = true;
    bool password_ = false;
    int maxChars_ = 0;
    bool background_ = false;
    unsigned backgroundColor_ = 0xFFFFFF;
    bool border_ = false;
    unsigned borderColor_ = 0x000000;
    std::uint64_t revision_ = 0;
    // Typed characters since the last layout: laying a paragraph out costs its whole length, so it
    // is done once when the text is next measured or painted, not once a character.
    bool layoutStale_ = false;
    mutable std::unique_ptr<QTextDocument> recoloured_;
    mutable ColorTransform recolouredFor_;
    // Text at rest painted as a picture, so a frame blits it instead of shaping and drawing the
    // glyphs again; kept while the revision it was made at holds.
    mutable PaintCache picture_;
    mutable std::uint64_t pictureRevision_ = 0;
    // Last members: they go first, before the state their handlers use.
    std::vector<Listener> ownListeners_;
    std::vector<Listener> stageListeners_;
};

using TextFieldPtr = std::shared_ptr<TextField>;

} // namespace rt
