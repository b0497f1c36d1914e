/*
 * Carries a dialog from its creation by type name to its removal from the display. init builds the
 * art first, then finds the parts by name and wires them, so a missing part just leaves its
 * feature out. A press sends its answer before close runs, and close announces the end before the
 * fade-out begins. The `animation` member holds whichever fade is current, and the stop event of
 * the last one takes the dialog off the display.
 */
#include "app/userinterface/dialogs/UIDialog.h"

#include "app/animationpackage/AnimationEvent.h"
#include "app/animationpackage/AnimationFactory.h"
#include "app/userinterface/UI.h"
#include "app/userinterface/dialogs/DialogEvent.h"
#include "app/userinterface/dialogs/DialogRegistry.h"
#include "app/utils/DebugLog.h"
#include "app/utils/PointerDrag.h"
#include "app/utils/Translator.h"
#include "art/DialogArt.h"
#include "runtime/display/NodePath.h"
#include "runtime/events/MouseEvent.h"

#include <cmath>

namespace velmora::userinterface::dialogs {

using animationpackage::AnimationEvent;
using animationpackage::AnimationFactory;

UIDialogPtr UIDialog::showNewDialog(const QString& type, const QString& header, const rt::Record& options) {
    const auto manager = UI::instance();
    if (!manager)
        return nullptr;
    // The header goes in only after creation, because setHeader writes to a label that must
    // already be among the children.
    UIDialogPtr dialog = DialogRegistry::create(type);
    if (!dialog) {
        utils::DebugLog::write(QStringLiteral("unknown dialog type"));
        return nullptr;
    }
    dialog->setHeader(header);
    const rt::Value modal = options.get(QStringLiteral("modal"));
    // A missing option counts as modal; only a value that is present and converts to false turns
    // it off.
    dialog->modal_ = modal.isNone() || modal.toBool();
    manager->addDialog(dialog);
    return dialog;
}

// Needs a dialog already owned by a shared pointer, since sharedPtr is called here, and a finished
// constructor, since build and ready are virtual.
void UIDialog::init() {
    deactivate();
    build();
    background_ = rt::NodePath::findDescendant(*this, QStringLiteral("bg_cl"));
    controls_ = std::dynamic_pointer_cast<UIDialogControls>(
        rt::NodePath::findDescendant(*this, QStringLiteral("controls_cl")));
    if (controls_) {
        subscriptions_.on(*controls_, DialogEvent::CONTROLS_UPDATE_LAYOUT, this, &UIDialog::onControlsLayout);
        subscriptions_.on(*controls_, DialogEvent::OK_BTN_CLICK, this, &UIDialog::okBtnClickHandler);
        subscriptions_.on(*controls_, DialogEvent::CANCEL_BTN_CLICK, this, &UIDialog::cancelBtnClickHandler);
    }
    onPress(QStringLiteral("close_cl"), [this] { answer(DialogEvent::CANCEL_DIALOG), close(); });
    subscriptions_.on(utils::Translator::instance(), utils::Translator::TRANSLATOR_READY, this,
                      &UIDialog::onTranslatorReady);
    // Comes after the layout listener and background_ are set: a subclass that writes a button
    // flag here raises "update_layout", which centres the pair at once.
    ready();
    setAlpha(0);
    animation = AnimationFactory::createAnimation(AnimationFactory::ANIMATION_APPEAR, sharedPtr());
    animation->start();
}

void UIDialog::buildFrame(const Frame& frame) {
    addChild(art::DialogArt::card(frame.width, frame.height));
    if (frame.header)
        addChild(art::DialogArt::header(frame.width, frame.close));
    if (frame.close)
        addChild(art::DialogArt::closeButton(frame.width));
    if (!frame.controls)
        return;
    auto pair = addChild(UIDialogControls::create());
    pair->setY(frame.height - art::DialogArt::kButtonHeight - art::DialogArt::kPad);
}

void UIDialog::buildEntry(double x, double y, double width) {
    auto background = addChild(art::DialogArt::entryBackground(width));
    background->setX(x);
    background->setY(y);
    auto entry = addChild(art::DialogArt::entry(width));
    entry->setX(x + 12);
    entry->setY(y + 8);
    subscriptions_.on(*entry, utils::PointerDrag::pressType(),
                      [](rt::Event& event) { event.stopPropagation(); });
}

rt::TextFieldPtr UIDialog::entry() const {
    return std::dynamic_pointer_cast<rt::TextField>(
        rt::NodePath::findDescendant(*this, QStringLiteral("input_text")));
}

// Keeps an entry left empty (an empty string) apart from a dialog that has no entry (no value).
std::optional<QString> UIDialog::entryText() const {
    const auto field = entry();
    return field ? std::optional<QString>(field->text()) : std::nullopt;
}

// The name is looked up once, at the call, so the child must exist by then; an unknown name is
// ignored.
void UIDialog::onPress(const QString& name, std::function<void()> handler) {
    if (const auto part = rt::NodePath::findDescendant(*this, name))
        subscriptions_.on(*part, rt::MouseEvent::CLICK,
                          [handler = std::move(handler)](rt::Event&) { handler(); });
}

// Keeps the untranslated text, so that each later language load translates from the source and not
// from an earlier translation.
void UIDialog::setHeader(const QString& header) {
    header_ = header;
    if (const auto label = std::dynamic_pointer_cast<rt::TextField>(
            rt::NodePath::findDescendant(*this, QStringLiteral("header_text"))))
        label->setText(utils::Translator::instance().translate(header));
}

void UIDialog::onTranslatorReady(rt::Event&) {
    if (!header_.isEmpty())
        setHeader(header_);
}

void UIDialog::onControlsLayout(rt::Event&) {
    // Rounds down to a whole unit: a pair 250 wide on a background 273 wide gives 11.5 and lands
    // at 11.
    if (background_)
        controls_->setX(std::floor((background_->width() - controls_->size()) / 2));
}

void UIDialog::okBtnClickHandler(rt::Event&) {
    answer(DialogEvent::OK_DIALOG);
    close();
}

void UIDialog::cancelBtnClickHandler(rt::Event&) {
    answer(DialogEvent::CANCEL_DIALOG);
    close();
}

void UIDialog::answer(const QString& type, rt::Record fields) {
    // Set after the caller's fields, so the dialog's own data is what goes out under this name.
    fields.set(QStringLiteral("data"), data_);
    dispatchEvent(DialogEvent(type, rt::Value(std::move(fields))));
}

void UIDialog::close() {
    // The caller may let go of the dialog in a handler; it lives until this call returns.
    const auto self = sharedPtr();
    dispatchEvent(DialogEvent(DialogEvent::CLOSE_DIALOG));
    destroy();
}

void UIDialog::destroy() {
    // Drops the listener of an earlier fade-out first, so that ending that animation below cannot
    // reach performDestruction.
    animationListeners_.clear();
    if (animation)
        animation->destroy();
    setMouseEnabled(false);
    setMouseChildren(false);
    animation = AnimationFactory::createAnimation(AnimationFactory::ANIMATION_DISAPPEAR, sharedPtr());
    // Listens before the start, so the stop event cannot be missed however short the fade is.
    animationListeners_.on(*animation, AnimationEvent::ANIMATION_STOP,
                           [this](rt::Event&) { performDestruction(); });
    animation->start();
}

void UIDialog::performDestruction() {
    // Leaving the parent may drop the last hold on the dialog, and with it the reporting animation.
    const auto self = sharedPtr();
    const auto reporting = animation;
    removeFromParent();
}

} // namespace velmora::userinterface::dialogs
