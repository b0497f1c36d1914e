/*
 * Runs the stack of open dialogs and the layer that carries them. addDialog() and onDialogClosed()
 * change the stack and then call updateScope(), which hands activity to the newest dialog; page()
 * moves it along the stack without reordering. Both refresh the page control. The layer's position
 * has three sources: layout() on stage changes and for the first dialog, and the drag started by
 * onPress().
 */
#include "app/userinterface/UI.h"

#include "app/userinterface/dialogs/DialogEvent.h"
#include "art/DialogArt.h"
#include "runtime/display/NodePath.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/TimerEvent.h"
#include "runtime/text/TextField.h"

#include <algorithm>
#include <cmath>

namespace velmora::userinterface {

using dialogs::DialogEvent;
using dialogs::UIDialogPtr;

namespace {

// Where the page control stands in the dialog layer: centred over a standard dialog, above it.
constexpr double kPageControlX = 170;
constexpr double kPageControlY = -40;

} // namespace

std::shared_ptr<UI> UI::create() {
    std::shared_ptr<UI> manager(new UI());
    manager->build();
    // The registration is weak, so the caller must keep the returned pointer or instance() goes
    // back to null.
    instance_ = manager;
    return manager;
}

void UI::build() {
    setName(QStringLiteral("ui"));
    informers_ = addChild(rt::Sprite::create());
    informers_->setName(QStringLiteral("informers"));
    dialogLayer_ = addChild(rt::Sprite::create());
    dialogLayer_->setName(QStringLiteral("dialogs"));
    context_ = addChild(rt::Sprite::create());
    context_->setName(QStringLiteral("context"));
    pageControl_ = dialogLayer_->addChild(art::DialogArt::pageControl());
    pageControl_->setX(kPageControlX);
    pageControl_->setY(kPageControlY);
    pageControl_->setVisible(false);
    for (const auto& [name, step] : {std::pair{"prev_btn", -1}, std::pair{"next_btn", 1}})
        if (const auto button = rt::NodePath::findDescendant(*pageControl_, QString::fromLatin1(name)))
            subscriptions_.on(*button, rt::MouseEvent::CLICK,
                              [this, step = step](rt::Event&) { page(step); });
    subscriptions_.on(*dialogLayer_, utils::PointerDrag::pressType(), this, &UI::onPress);
    // The stage can be reached from here on, so the resize listener is made now. The first layout
    // has no previous size and therefore centres, even unforced.
    subscriptions_.on(*this, rt::Event::ADDED_TO_STAGE, [this](rt::Event&) {
        layout(false);
        stageResize_ = stage()->listen(rt::Event::RESIZE, [this](rt::Event&) { layout(false); });
    });
    subscriptions_.on(topCheck_, rt::TimerEvent::TIMER, [this](rt::Event&) { keepOnTop(); });
    topCheck_.start();
}

UIDialogPtr UI::showDialog(const QString& type, const QString& header, const rt::Record& options) {
    return dialogs::UIDialog::showNewDialog(type, header, options);
}

void UI::addDialog(const UIDialogPtr& dialog) {
    if (!dialog || std::find(stack_.begin(), stack_.end(), dialog) != stack_.end())
        return;
    dialogLayer_->addChild(dialog);
    closing_[dialog.get()] =
        dialog->listen(DialogEvent::CLOSE_DIALOG, [this](rt::Event& event) { onDialogClosed(event); });
    stack_.push_back(dialog);
    updateScope();
    // This comes after updateScope(), because centring measures the active dialog.
    if (stack_.size() == 1)
        layout(true);
}

void UI::onDialogClosed(rt::Event& event) {
    closing_.erase(event.target());
    const auto it = std::find_if(stack_.begin(), stack_.end(), [&event](const UIDialogPtr& dialog) {
        // The map key and this comparison both use the dispatcher base, the type in which the
        // event names its target.
        return static_cast<const rt::EventDispatcher*>(dialog.get()) == event.target();
    });
    if (it != stack_.end()) {
        // Forgetting the closed dialog first keeps updateScope() from deactivating it when the
        // next one takes over.
        if (*it == active_)
            active_.reset();
        stack_.erase(it);
    }
    updateScope();
}

void UI::updateScope() {
    if (!stack_.empty() && active_ != stack_.back()) {
        if (active_)
            active_->deactivate();
        active_ = stack_.back();
        active_->activate();
    }
    updatePageControl();
}

void UI::updatePageControl() {
    pageControl_->setVisible(stack_.size() > 1);
    const auto out = std::dynamic_pointer_cast<rt::TextField>(
        rt::NodePath::findDescendant(*pageControl_, QStringLiteral("out")));
    const auto it = std::find(stack_.begin(), stack_.end(), active_);
    // The label counts from one: the second of three dialogs reads "2/3".
    if (out && active_ && it != stack_.end())
        out->setText(QStringLiteral("%1/%2").arg(it - stack_.begin() + 1).arg(stack_.size()));
}

void UI::page(int step) {
    if (stack_.empty())
        return;
    const auto size = std::ptrdiff_t(stack_.size());
    const auto it = std::find(stack_.begin(), stack_.end(), active_);
    // With no active dialog the start lies just outside the stack, so a step back lands on the
    // last dialog and a step forward on the first.
    std::ptrdiff_t index = it == stack_.end() ? (step < 0 ? size : -1) : it - stack_.begin();
    // The remainder of a negative number is negative in C++, so the size is added before a second
    // remainder: from 0 back among three, -1 becomes 2.
    index = ((index + step) % size + size) % size;
    if (active_)
        active_->deactivate();
    active_ = stack_[std::size_t(index)];
    active_->activate();
    updatePageControl();
}

void UI::layout(bool forced) {
    const rt::Stage* onStage = stage();
    if (!onStage)
        return;
    const rt::Point size{onStage->stageWidth(), onStage->stageHeight()};
    // Scaling keeps a dragged layer at its relative place: x = 300 on a stage 1000 wide becomes
    // 360 at 1200.
    if (previousStage_ && !forced) {
        dialogLayer_->setX(dialogLayer_->x() * size.x / previousStage_->x);
        dialogLayer_->setY(dialogLayer_->y() * size.y / previousStage_->y);
    } else {
        const double width = active_ ? active_->width() : 0;
        const double height = active_ ? active_->height() : 0;
        dialogLayer_->setX(std::floor((size.x - width) / 2));
        dialogLayer_->setY(std::floor((size.y - height) / 2));
    }
    previousStage_ = size;
}

void UI::onPress(rt::Event& event) {
    const auto press = utils::PointerDrag::pressOf(event);
    if (!press)
        return;
    // The distance from the layer's origin to the pointer is fixed at the press, so the layer
    // doesn't jump: pressed at 400 with x = 300, a move to 450 gives 350.
    const rt::Point offset{press->stage.x - dialogLayer_->x(), press->stage.y - dialogLayer_->y()};
    drag_.begin(*dialogLayer_, *press,
                {[this, offset](rt::Point at) {
                     dialogLayer_->setX(at.x - offset.x);
                     dialogLayer_->setY(at.y - offset.y);
                 },
                 [] {}});
}

void UI::keepOnTop() {
    auto* holder = parent();
    // The order is changed just when another child has come above; without a parent there is
    // nothing to do.
    if (holder && holder->getChildIndex(this) != holder->numChildren() - 1)
        holder->setChildIndex(this, holder->numChildren() - 1);
}

} // namespace velmora::userinterface
