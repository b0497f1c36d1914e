/*
 * Keeps the text in a QTextDocument, edits it through replaceRange or the editor, and paints it
 * inside a box. Most changes end in relayout, which rebuilds the masked copy, sets the text width,
 * fits the box and takes a new scene revision; changes that only affect the look take just the
 * revision. Typed characters may instead mark the layout stale, and settle then runs relayout when
 * the shown document or the box is next asked for. Listeners on the field itself handle keys,
 * presses and focus, and while it has the focus two more on the stage watch for presses elsewhere.
 */
#include "runtime/text/TextField.h"

#include "runtime/core/SceneRevision.h"
#include "runtime/display/Stage.h"
#include "runtime/events/FocusEvent.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/input/SoftKeyboard.h"
#include "runtime/text/FontRegistry.h"
#include "runtime/text/TextMarkup.h"
#include "runtime/text/TextRuns.h"

#include <QAbstractTextDocumentLayout>
#include <QInputMethodEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace rt {

namespace {

// Wide enough that no line of a field wraps while its natural width is measured.
constexpr double kUnboundedWidth = 1e6;

QColor transformed(const ColorTransform& color, QColor c) {
    return QColor::fromRgba(color.apply(c.rgba()));
}

// Null for anything that is not an input field, a null target included, so callers may pass an
// expired focus target straight in.
TextField* inputFieldOf(EventDispatcher* target) {
    auto* field = dynamic_cast<TextField*>(target);
    return field && field->type() == TextFieldType::Input ? field : nullptr;
}

// Walks the tree depth first, a node before its children and children by index; this order is the
// Tab order of moveKeyFocus.
void collectInputFields(const DisplayObject& node, std::vector<TextField*>& out) {
    if (auto* field = inputFieldOf(const_cast<DisplayObject*>(&node)))
        out.push_back(field);
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&node)) {
        for (int i = 0; i < container->numChildren(); ++i)
            collectInputFields(*container->getChildAt(i), out);
    }
}

// The editor's selection as painted over shown, its colours through color.
QAbstractTextDocumentLayout::Selection
paintedSelection(const QTextDocument& shown, const TextFieldEditor& editor, const ColorTransform& color) {
    // The cast only satisfies QTextCursor; the cursor selects and edits nothing. The editor's
    // positions come from the real text, so shown must have the same character positions.
    QAbstractTextDocumentLayout::Selection selection{QTextCursor(const_cast<QTextDocument*>(&shown)), {}};
    selection.cursor.setPosition(editor.selectionBegin());
    selection.cursor.setPosition(editor.selectionEnd(), QTextCursor::KeepAnchor);
    selection.format.setBackground(transformed(color, QColor(0x33, 0x7A, 0xE0)));
    selection.format.setForeground(transformed(color, Qt::white));
    return selection;
}

} // namespace

// Plain new, because make_shared cannot reach the protected constructor.
std::shared_ptr<TextField> TextField::create() {
    auto field = std::shared_ptr<TextField>(new TextField);
    field->listenToSelf();
    return field;
}

// The fonts are registered before the first layout. editor_ refers to the document, so document_
// must stay declared before it. The closing setText gives the empty paragraph the default format
// and runs the first relayout.
TextField::TextField() : document_(std::make_unique<QTextDocument>()), editor_(*document_) {
    FontRegistry::ensureLoaded();
    document_->setDocumentMargin(GUTTER);
    document_->setUndoRedoEnabled(false);
    setText({});
}

// Defined here because the header only forward-declares QTextDocument, and unique_ptr needs the
// complete type to delete it.
TextField::~TextField() = default;

void TextField::listenToSelf() {
    ownListeners_.push_back(listen(KeyboardEvent::KEY_DOWN, [this](Event& e) { onKeyDown(e); }));
    ownListeners_.push_back(listen(MouseEvent::MOUSE_DOWN, [this](Event& e) { onPress(e); }));
    ownListeners_.push_back(listen(FocusEvent::FOCUS_IN, [this](Event&) { onFocusIn(); }));
    ownListeners_.push_back(
        listen(FocusEvent::FOCUS_OUT, [this](Event& e) { onFocusOut(*e.as<FocusEvent>()); }));
}

// ---- content

QString TextField::text() const {
    // toRawText keeps non-breaking spaces, which toPlainText would turn into ordinary ones. Each
    // separator becomes one '\n', so indexes into the result match document positions.
    QString plain = document_->toRawText();
    plain.replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
        .replace(QChar::LineSeparator, QLatin1Char('\n'));
    return plain;
}

void TextField::setText(const QString& text) {
    replaceRange(0, length(), text);
}

QString TextField::htmlText() const {
    return TextMarkup::fromDocument(*document_);
}

void TextField::setHtmlText(const QString& markup) {
    // A composition in progress belongs to the old text, so it goes before the document is
    // replaced.
    editor_.clearPreedit();
    document_->setHtml(TextMarkup::toQtHtml(markup));
    normaliseFormats();
    // Old caret positions may lie beyond the new text; the caret goes to its end.
    editor_.setSelection(length(), length());
    relayout();
}

void TextField::appendText(const QString& text) {
    replaceRange(length(), length(), text);
}

void TextField::replaceText(int begin, int end, const QString& text) {
    replaceRange(begin, end, text);
}

void TextField::replaceSelectedText(const QString& text) {
    replaceRange(selectionBeginIndex(), selectionEndIndex(), text);
}

// All text set by code, except markup, passes here. Both ends are cut to the text and may come in
// either order: on "hello", replacing 1 to 99 with "i" selects 1..5 and leaves "hi". The caret
// ends up after the new text, and no change event is raised.
void TextField::replaceRange(int begin, int end, const QString& text) {
    editor_.clearPreedit();
    QTextCursor cursor(document_.get());
    cursor.setPosition(qBound(0, begin, length()));
    cursor.setPosition(qBound(0, end, length()), QTextCursor::KeepAnchor);
    // The pair has to go first: replacing '\r' alone first would turn "\r\n" into two breaks.
    // insertText then starts a new paragraph at each '\n'.
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Taken before the insertion, which removes the selection and leaves the cursor after the new
    // text. Moving back to start with the anchor kept selects what was inserted, so the block
    // format reaches every paragraph it touches, including one that already held other text.
    const int start = cursor.selectionStart();
    cursor.insertText(normalised, defaultFormat_.charFormat());
    cursor.setPosition(start, QTextCursor::KeepAnchor);
    cursor.mergeBlockFormat(defaultFormat_.blockFormat());
    // With no characters to carry the format, the empty paragraph itself has to hold it.
    if (document_->isEmpty())
        cursor.setBlockCharFormat(defaultFormat_.charFormat());
    editor_.setSelection(cursor.selectionEnd(), cursor.selectionEnd());
    relayout();
}

// Qt also counts the separator that ends the last paragraph: an empty document reports 1, which
// gives 0 here. A break between paragraphs counts as one character, so "a\nb" has length 3.
int TextField::length() const {
    return document_->characterCount() - 1;
}

// Counts lines as laid out, so a wrapped paragraph adds several; shownDocument settles a stale
// layout first.
int TextField::numLines() const {
    int lines = 0;
    for (QTextBlock block = shownDocument().begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    return lines;
}

// ---- formats

void TextField::setDefaultTextFormat(const TextFormat& format) {
    // The merge lets a partial format keep the other defaults. font, size, bold and italic are
    // dereferenced below, so defaultFormat_ must hold a value for them at all times.
    defaultFormat_.merge(format);
    document_->setDefaultFont(FontRegistry::font(*defaultFormat_.font, *defaultFormat_.size,
                                                 *defaultFormat_.bold, *defaultFormat_.italic));
    // Empty text has nothing to preserve, so resetting it moves its paragraph to the new format.
    if (document_->isEmpty())
        setText({});
    updateEditor();
}

// Every run gets the full default format under what the markup set, so reading back is complete.
void TextField::normaliseFormats() {
    // The run's own format is merged last so that markup wins over the defaults. Setting formats
    // moves no characters, so the positions of later runs stay valid.
    for (const TextRuns::Run& run : TextRuns::of(*document_)) {
        QTextCharFormat format = defaultFormat_.charFormat();
        format.merge(run.format);
        TextRuns::select(*document_, run).setCharFormat(format);
    }
    // Alignment from the markup is kept; other paragraphs take the default. The block character
    // format is set too, because an empty paragraph has no run to carry one.
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        if (!block.blockFormat().hasProperty(QTextFormat::BlockAlignment))
            cursor.mergeBlockFormat(defaultFormat_.blockFormat());
        cursor.mergeBlockCharFormat(defaultFormat_.charFormat());
    }
}

// A negative begin means the whole text whatever end is. Otherwise (3, -1) gives 3..4 and (3, 7)
// stays 3..7.
std::pair<int, int> TextField::formatRange(int begin, int end) const {
    if (begin < 0)
        return {0, length()};
    return {begin, end < 0 ? begin + 1 : end};
}

void TextField::setTextFormat(const TextFormat& format, int begin, int end) {
    const auto [first, last] = formatRange(begin, end);
    // Paragraph fields apply to whole paragraphs even when the range covers part of one. With
    // begin equal to end no character changes, but the paragraph format still does.
    QTextCursor cursor(document_.get());
    cursor.setPosition(qMin(first, length()));
    cursor.setPosition(qBound(0, last, length()), QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(format.charFormat());
    cursor.mergeBlockFormat(format.blockFormat());
    relayout();
}

TextFormat TextField::getTextFormat(int begin, int end) const {
    const auto [first, last] = formatRange(begin, end);
    std::optional<TextFormat> shared;
    for (const TextRuns::Run& run : TextRuns::of(*document_)) {
        // Skips runs that do not overlap the range. An empty range counts as one character, so (3,
        // 3) reads the format of character 3.
        if (run.position + run.length <= first || run.position >= qMax(last, first + 1))
            continue;
        const QTextBlock block = document_->findBlock(run.position);
        const TextFormat format = TextFormat::fromQt(run.format, block.blockFormat());
        if (shared)
            shared->intersect(format);
        else
            shared = format;
    }
    // Empty text, or a range past the end, meets no run and reports the default format.
    return shared.value_or(defaultFormat_);
}

// ---- box and layout

void TextField::setAutoSize(TextFieldAutoSize autoSize) {
    autoSize_ = autoSize;
    relayout();
}

// Limits what the editor accepts; breaks already in the text, or set by code, stay, so no relayout
// is needed.
void TextField::setMultiline(bool multiline) {
    multiline_ = multiline;
    updateEditor();
}

void TextField::setWordWrap(bool wordWrap) {
    wordWrap_ = wordWrap;
    relayout();
}

// The width is given in the parent's units and stored in the field's own: 200 at scaleX 2 gives a
// box of 100. A zero scale counts as 1 to avoid dividing by it. With autoSize on and word wrap
// off, relayout replaces the value with the natural width.
void TextField::setWidth(double width) {
    boxWidth_ = qMax(0.0, width / (scaleX() == 0 ? 1 : scaleX()));
    relayout();
}

// Converted like the width; with autoSize on, relayout puts the text's height in its place.
void TextField::setHeight(double height) {
    boxHeight_ = qMax(0.0, height / (scaleY() == 0 ? 1 : scaleY()));
    relayout();
}

// The document margin is the gutter and counts on both sides, so an ideal width of 54 reads as 50.
double TextField::textWidth() const {
    return qMax(0.0, shownDocument().idealWidth() - 2 * GUTTER);
}

double TextField::textHeight() const {
    return qMax(0.0, shownDocument().size().height() - 2 * GUTTER);
}

void TextField::relayout() {
    // Cleared first, so that a settle reached from further down does not start relayout again.
    layoutStale_ = false;
    // Built anew each time because the characters may have changed. It stays null without password
    // display, and shownDocument then falls back to the text itself.
    masked_ = password_ ? TextRuns::maskedCopy(*document_) : nullptr;
    QTextDocument& shown = masked_ ? *masked_ : *document_;
    QTextOption option = shown.defaultTextOption();
    option.setWrapMode(wordWrap_ ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    shown.setDefaultTextOption(option);
    if (autoSize_ == TextFieldAutoSize::None) {
        shown.setTextWidth(boxWidth_);
    } else if (wordWrap_) {
        // Wrapped text keeps its width and only the height follows, so fitBox sees no growth and
        // leaves x alone.
        shown.setTextWidth(boxWidth_);
        fitBox(boxWidth_, shown.size().height());
    } else {
        // The natural width is measured without limits and then set as the text width; otherwise
        // centred or right-aligned lines would be placed within the huge measuring width.
        shown.setTextWidth(kUnboundedWidth);
        const double natural = shown.idealWidth();
        shown.setTextWidth(natural);
        fitBox(natural, shown.size().height());
    }
    shown.size(); // lays the text out now, so line queries see it
    // The recoloured copy shows the old text and layout; the next paint that needs one makes it
    // again.
    recoloured_.reset();
    revision_ = SceneRevision::bump();
}

// The layout a stale field shows is brought up to date on its first reader, painting included.
void TextField::settle() const {
    if (layoutStale_)
        const_cast<TextField*>(this)->relayout();
}

// A null page size tells Qt's document layout to skip the edit; relayout sets the width again.
void TextField::holdLayout() {
    // For Center and Right a relayout moves x, and a delayed one would shift the node in the
    // middle of a const read.
    if (layoutStale_ || (autoSize_ != TextFieldAutoSize::Left && autoSize_ != TextFieldAutoSize::None))
        return;
    document_->setPageSize({0, 0});
    layoutStale_ = true;
}

const QTextDocument& TextField::recoloured(const ColorTransform& color) const {
    if (!recoloured_ || recolouredFor_ != color) {
        recoloured_ = TextRuns::recolouredCopy(shownDocument(), *document_, color);
        recolouredFor_ = color;
    }
    return *recoloured_;
}

// Growth may be negative. When the box goes from 100 to 140 at scaleX 1, x moves left by 20 for
// Center and by 40 for Right, which keeps the centre or the right edge in place.
void TextField::fitBox(double width, double height) {
    const double grown = width - boxWidth_;
    boxWidth_ = width;
    boxHeight_ = height;
    if (autoSize_ == TextFieldAutoSize::Center)
        setX(x() - grown * scaleX() / 2);
    else if (autoSize_ == TextFieldAutoSize::Right)
        setX(x() - grown * scaleX());
}

// Takes width and height before the base class, which would scale the node, and resizes the box
// instead.
bool TextField::setNumericProperty(const QString& name, double value) {
    if (name == QLatin1String("width"))
        setWidth(value);
    else if (name == QLatin1String("height"))
        setHeight(value);
    else
        return InteractiveObject::setNumericProperty(name, value);
    return true;
}

// ---- editing

void TextField::setType(TextFieldType type) {
    // The layout is the same for both types, but caret and selection are painted only for Input,
    // hence the new revision.
    type_ = type;
    revision_ = SceneRevision::bump();
}

// Only the shown copy is masked; text() still returns the real characters.
void TextField::setDisplayAsPassword(bool password) {
    password_ = password;
    relayout();
}

void TextField::setMaxChars(int maxChars) {
    maxChars_ = qMax(0, maxChars);
    updateEditor();
}

// Must run after a change to maxChars_, multiline_ or the default format, or the editor keeps
// working with the old values.
void TextField::updateEditor() {
    editor_.setLimits({maxChars_, multiline_});
    editor_.setInsertFormat(defaultFormat_.charFormat());
}

void TextField::setSelection(int begin, int end) {
    editor_.setSelection(begin, end);
    revision_ = SceneRevision::bump();
}

bool TextField::hasFocus() const {
    const Stage* s = stage();
    return s && s->focus().get() == this;
}

void TextField::onKeyDown(Event& event) {
    const auto& key = *event.as<KeyboardEvent>();
    if (!isInput() || event.isDefaultPrevented())
        return;
    if (key.keyCode == KeyboardEvent::TAB) {
        moveKeyFocus(key.shiftKey);
        return;
    }
    // holdLayout has to come before the edit, as Qt reacts to the edit at once. Other keys settle
    // first, so the editor works on a document that is laid out.
    const EditKey edit{key.keyCode, key.charCode, key.shiftKey, key.ctrlKey};
    if (TextFieldEditor::typesCharacter(edit))
        holdLayout();
    else
        settle();
    edited(editor_.keyDown(edit));
}

void TextField::inputMethodEvent(const QInputMethodEvent& event) {
    if (!isInput())
        return;
    holdLayout();
    edited(editor_.inputMethod(event));
}

// A field that keeps its left edge lays the typed text out when it is next measured or painted;
// one that grows from its centre or right edge moves at once.
void TextField::edited(bool changed) {
    // Runs even when no text changed, because a key may have moved only the caret or the
    // selection.
    if (layoutStale_)
        revision_ = SceneRevision::bump();
    else
        relayout();
    // Sent last, so a handler that measures the field gets the size of the new text.
    if (changed)
        dispatchEvent(Event(Event::CHANGE, true));
}

// ---- focus

bool TextField::requestSoftKeyboard() {
    Stage* s = stage();
    return s && SoftKeyboard::instance().show(std::static_pointer_cast<Stage>(s->sharedPtr()));
}

void TextField::onPress(Event& event) {
    if (!isInput() || !stage())
        return;
    // Holds the field alive while the handlers of the focus events run.
    const auto self = std::static_pointer_cast<TextField>(sharedPtr());
    const auto& press = *event.as<MouseEvent>();
    // The fuzzy hit gives the nearest position for a press beside the text. With Shift the old
    // anchor stays and the selection extends to that position.
    const int hit = shownDocument().documentLayout()->hitTest({press.localX, press.localY}, Qt::FuzzyHit);
    editor_.setSelection(press.shiftKey ? editor_.cursor().anchor() : hit, hit);
    if (!hasFocus()) {
        if (const auto current = stage()->focus();
            current && !askFocusChange(FocusEvent::MOUSE_FOCUS_CHANGE, self))
            return;
        // The handlers just asked may have taken the field off the stage, so the stage is looked
        // up again.
        if (stage())
            stage()->setFocus(self);
    }
    // Tested afresh, since setFocus and its handlers decide whether the field really got the
    // focus.
    if (hasFocus())
        requestSoftKeyboard();
    revision_ = SceneRevision::bump();
}

// The event goes to the object that has the focus now, with next as its related object; false
// means a handler cancelled it. Needs a stage with a focused object, as neither is checked.
bool TextField::askFocusChange(const QString& kind, const std::shared_ptr<InteractiveObject>& next) {
    const auto current = stage()->focus();
    FocusEvent ask(kind);
    ask.relatedObject = next;
    return current->dispatchEvent(ask);
}

void TextField::onFocusIn() {
    Stage* s = stage();
    if (!s)
        return;
    const auto press = [this](Event& e) { onPressWhileFocused(e); };
    stageListeners_.push_back(s->listen(MouseEvent::MOUSE_DOWN, press, {.capture = true}));
    stageListeners_.push_back(s->listen(MouseEvent::MOUSE_DOWN, press));
    revision_ = SceneRevision::bump();
}

void TextField::onFocusOut(const FocusEvent& event) {
    stageListeners_.clear();
    editor_.clearPreedit();
    relayout();
    // The keyboard stays up when the focus passes to another input field, and goes when it passes
    // to anything else or to nothing.
    if (!inputFieldOf(event.relatedObject.lock().get()))
        SoftKeyboard::instance().hide();
}

// Runs on the stage for every press while this field has the focus; the capture listener sees presses
// on nodes, the plain one presses on the bare stage.
void TextField::onPressWhileFocused(Event& event) {
    // A bubbling press was already handled in the capture phase, and a press on this field belongs
    // to onPress. The capture phase precedes the pressed field's own onPress, which then finds
    // itself focused and does not ask again.
    if (event.eventPhase() == EventPhase::Bubbling || event.target() == this || !hasFocus())
        return;
    const auto self = sharedPtr();
    // Anything but an input field gives null, so pressing it clears the focus.
    TextField* pressed = inputFieldOf(event.target());
    const auto next = pressed ? std::static_pointer_cast<InteractiveObject>(pressed->sharedPtr()) : nullptr;
    if (askFocusChange(FocusEvent::MOUSE_FOCUS_CHANGE, next) && stage())
        stage()->setFocus(next);
}

void TextField::moveKeyFocus(bool backwards) {
    std::vector<TextField*> fields;
    collectInputFields(*stage(), fields);
    const auto at = std::find(fields.begin(), fields.end(), this);
    const auto count = std::ptrdiff_t(fields.size());
    // Wraps at both ends: with three fields, forward from 2 gives 0, and backwards from 0 gives (0
    // + 2) % 3 = 2. Adding count - 1 avoids a negative remainder.
    const auto index = ((at - fields.begin()) + (backwards ? count - 1 : 1)) % count;
    const auto next = std::static_pointer_cast<InteractiveObject>(fields[std::size_t(index)]->sharedPtr());
    // A lone input field finds itself as next, and nothing is asked or moved.
    if (next.get() != this && askFocusChange(FocusEvent::KEY_FOCUS_CHANGE, next) && stage())
        stage()->setFocus(next);
}

// ---- input method queries

Rect TextField::caretRect() const {
    // The editor's cursor belongs to the real text, so its paragraph is looked up by number in the
    // document that is shown.
    const QTextBlock block = shownDocument().findBlockByNumber(editor_.cursor().blockNumber());
    const QTextLayout* layout = block.layout();
    const int inBlock = editor_.caretIndex() - block.position();
    const QTextLine line = layout->lineForTextPosition(inBlock);
    if (!line.isValid())
        return {GUTTER, GUTTER, 1, *defaultFormat_.size};
    // Line coordinates are relative to the paragraph, so the paragraph's own position is added.
    const QPointF origin = layout->position();
    return {origin.x() + line.cursorToX(inBlock), origin.y() + line.y(), 1, line.height()};
}

QVariant TextField::inputMethodQuery(Qt::InputMethodQuery query) const {
    const QTextBlock block = editor_.cursor().block();
    switch (query) {
    case Qt::ImEnabled:
        return isInput();
    case Qt::ImCursorRectangle: {
        // Top and bottom of the caret are mapped separately and the height is their distance, so
        // it stays right in a scaled or rotated field.
        const Rect local = caretRect();
        const Point topLeft = localToGlobal({local.x, local.y});
        const Point bottom = localToGlobal({local.x, local.bottom()});
        return QRectF(topLeft.x, topLeft.y, 1, Point::distance(topLeft, bottom));
    }
    case Qt::ImFont:
        return document_->defaultFont();
    // Positions count from the start of the paragraph because the surrounding text is that
    // paragraph alone: in "ab\ncd" a caret at 4 is reported as 1.
    case Qt::ImCursorPosition:
        return editor_.caretIndex() - block.position();
    case Qt::ImAnchorPosition:
        return editor_.cursor().anchor() - block.position();
    // For a password neither this text nor the selection is handed to the input method.
    case Qt::ImSurroundingText:
        return password_ ? QString() : block.text();
    case Qt::ImCurrentSelection:
        return password_ ? QString() : editor_.cursor().selectedText();
    case Qt::ImMaximumTextLength:
        return maxChars_ > 0 ? QVariant(maxChars_) : QVariant();
    case Qt::ImHints:
        return int(password_ ? Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText
                             : (multiline_ ? Qt::ImhMultiLine : Qt::ImhNone));
    default:
        return {};
    }
}

// ---- painting

void TextField::setBackground(bool on) {
    background_ = on;
    revision_ = SceneRevision::bump();
}

void TextField::setBackgroundColor(unsigned rgb) {
    // Keeps the 24 colour bits: 0xFF336699 is stored as 0x336699.
    backgroundColor_ = rgb & 0xFFFFFFu;
    revision_ = SceneRevision::bump();
}

void TextField::setBorder(bool on) {
    border_ = on;
    revision_ = SceneRevision::bump();
}

void TextField::setBorderColor(unsigned rgb) {
    borderColor_ = rgb & 0xFFFFFFu;
    revision_ = SceneRevision::bump();
}

void TextField::paintBox(QPainter& painter, const ColorTransform& color) const {
    const QRectF box(0, 0, boxWidth_, boxHeight_);
    if (background_)
        painter.fillRect(box, transformed(color, QColor::fromRgb(backgroundColor_)));
    if (border_) {
        painter.setPen(QPen(transformed(color, QColor::fromRgb(borderColor_)), 1));
        painter.setBrush(Qt::NoBrush);
        // A one-unit pen straddles its path, so the half-unit inset keeps the stroke inside the
        // box: at width 100 it covers 0..1 and 99..100.
        painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

// A field being edited changes with every key and every move of its caret: a picture of it would
// be dropped as soon as it was made.
void TextField::paintContent(QPainter& painter, const ColorTransform& color) const {
    if (isInput() && hasFocus()) {
        paintText(painter, color);
        return;
    }
    // Stores the current revision and compares the one the picture was made at, so a changed field
    // drops its picture.
    if (std::exchange(pictureRevision_, revision_) != revision_)
        picture_.reset();
    picture_.paint(painter, color, contentBounds(), [&](QPainter& target) { paintText(target, color); });
}

void TextField::paintText(QPainter& painter, const ColorTransform& color) const {
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBox(painter, color);
    // Intersecting keeps the clip already set on the painter while cutting off text that overflows
    // the box.
    painter.setClipRect(QRectF(0, 0, boxWidth_, boxHeight_), Qt::IntersectClip);
    // A fade is the painter's opacity; other colour transforms paint a recoloured copy, kept while
    // the text and the transform stay the same.
    const bool fade = color.isOpacity();
    // Set after paintBox, whose colours already carry the alpha; set earlier, the box would fade
    // twice. It multiplies the opacity in force, so 0.5 within 0.5 gives 0.25.
    if (fade)
        painter.setOpacity(painter.opacity() * color.alphaMultiplier);
    // In a fade the painter's opacity does all the work, so text and selection colours stay
    // untransformed.
    const ColorTransform ink = fade ? ColorTransform{} : color;
    const QTextDocument& shown = fade ? shownDocument() : recoloured(color);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, transformed(ink, QColor::fromRgb(*defaultFormat_.color)));
    const bool editing = isInput() && hasFocus();
    // -1 draws no caret.
    context.cursorPosition = editing ? editor_.paintedCaret() : -1;
    if (editing && selectable_ && editor_.cursor().hasSelection())
        context.selections.append(paintedSelection(shown, editor_, ink));
    shown.documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace rt
