#include "app/tools/texttool/TextToolField.h"

#include "app/events/AdvancedEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/events/FocusEvent.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/TouchEvent.h"
#include "runtime/time/Clock.h"

namespace velmora::tools::texttool {

std::shared_ptr<TextToolField> TextToolField::create(const rt::Record& data) {
    return std::shared_ptr<TextToolField>(new TextToolField(data));
}

TextToolField::TextToolField(const rt::Record& data) : data_(data), textField_(rt::TextField::create()) {
    textField_->setMultiline(true);
    textField_->setAutoSize(rt::TextFieldAutoSize::Left);
    setFormat(formatOf(data_));
    addChild(textField_);
}

TextToolField::~TextToolField() = default;

rt::TextFormat TextToolField::formatOf(const rt::Record& data) {
    rt::TextFormat format;
    format.font = data.get(QStringLiteral("font")).toText();
    format.size = data.get(QStringLiteral("size")).toNumber();
    format.color = static_cast<unsigned>(data.get(QStringLiteral("color")).toNumber()) & 0xFFFFFFu;
    format.bold = data.get(QStringLiteral("bold")).toBool();
    format.italic = data.get(QStringLiteral("italic")).toBool();
    format.underline = data.get(QStringLiteral("underline")).toBool();
    return format;
}

void TextToolField::resetActiveField() {
    activeField_.reset();
    release_.cancel();
}

void TextToolField::startInteraction() {
    const auto stop = [](rt::Event& event) { event.stopPropagation(); };
    listeners_.push_back(listen(rt::MouseEvent::MOUSE_DOWN, stop));
    listeners_.push_back(listen(rt::TouchEvent::TOUCH_BEGIN, stop));
    listeners_.push_back(
        textField_->listen(rt::FocusEvent::FOCUS_OUT, [this](rt::Event&) { onFocusLost(); }));
    listeners_.push_back(
        textField_->listen(rt::KeyboardEvent::KEY_DOWN, [this](rt::Event& e) { onKeyDown(e); }));
    keepThroughOpeningPress();
    textField_->setType(rt::TextFieldType::Input);
    catchFocus();
}

// On a touch screen the mouse half of the tap that opened the field arrives after the field is open,
// and the soft keyboard may have moved the field from under the finger by then: until that press is
// released it does not take the focus away.
void TextToolField::keepThroughOpeningPress() {
    rt::Stage* stage = this->stage();
    if (!stage)
        return;
    opening_ = true;
    listeners_.push_back(stage->listen(rt::MouseEvent::MOUSE_UP, [this](rt::Event&) { opening_ = false; }));
    listeners_.push_back(textField_->listen(rt::FocusEvent::MOUSE_FOCUS_CHANGE, [this](rt::Event& event) {
        if (opening_)
            event.preventDefault();
    }));
}

void TextToolField::catchFocus() {
    rt::Stage* stage = this->stage();
    if (!stage)
        return;
    stage->setFocus(textField_);
    activeField_ = std::static_pointer_cast<TextToolField>(sharedPtr());
    textField_->requestSoftKeyboard();
}

QString TextToolField::text() const {
    return textField_->htmlText();
}

void TextToolField::setText(const QString& markup) {
    textField_->setHtmlText(markup);
    textField_->setAutoSize(rt::TextFieldAutoSize::None);
    textField_->setWidth(kContentBox);
    textField_->setHeight(kContentBox);
    textField_->setAutoSize(rt::TextFieldAutoSize::Left);
}

bool TextToolField::isEmpty() const {
    return textField_->length() == 0;
}

void TextToolField::setFormat(const rt::TextFormat& format) {
    textField_->setDefaultTextFormat(format);
    textField_->setTextFormat(format, textField_->selectionBeginIndex(), textField_->selectionEndIndex());
}

void TextToolField::destroy() {
    scheduleRelease();
    listeners_.clear();
    if (rt::DisplayObjectContainer* holder = parent())
        holder->removeChild(this);
}

// The editing is over: the field shows its text without caret or selection from here on, also when
// it is drawn into the canvas while the focus is still on its way out.
void TextToolField::onFocusLost() {
    textField_->setType(rt::TextFieldType::Dynamic);
    scheduleRelease();
    dispatchEvent(events::AdvancedEvent(TEXT_CHANGE, text()));
}

// On a desktop Escape ends the editing as a tap elsewhere does.
void TextToolField::onKeyDown(rt::Event& event) {
    if (event.as<rt::KeyboardEvent>()->keyCode != rt::KeyboardEvent::ESCAPE)
        return;
    if (rt::Stage* stage = this->stage(); stage && textField_->hasFocus())
        stage->setFocus(nullptr);
}

// Only the field that is active has anything to release; a replayed field never is.
void TextToolField::scheduleRelease() {
    auto self = std::static_pointer_cast<TextToolField>(sharedPtr());
    if (activeField() != self)
        return;
    release_ = rt::Clock::schedule(rt::Clock::now() + kReleaseDelayMs, [field = std::weak_ptr(self)] {
        if (activeField() == field.lock())
            activeField_.reset();
    });
}

} // namespace velmora::tools::texttool
