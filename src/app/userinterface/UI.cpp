/*
 * Holds the open dialogs, chooses the active one and places the layer they share. addDialog and
 * the close event change stack_ and then call updateScope, which activates the newest dialog and
 * refreshes the shade and page control; page moves active_ and leaves the stack alone. Layouts,
 * drags and switches of scope all position the layer through placeLayer. It measures active_, so
 * active_ has to be settled first.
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
// The shade over the workspace while a dialog is open.
constexpr unsigned kShadeColor = 0x1B1F3B;
constexpr double kShadeAlpha = 0.35;

// The least move that brings [low, low + length] inside [from, to]; the start wins when it cannot fit.
double keptInside(double low, double length, double from, double to) {
    // With low 950, length 300 and a range of 0 to 1000, min gives 700 and the move is -250. A
    // length of 1200 gives -200, which max lifts back to from.
    return std::max(from, std::min(low, to - length)) - low;
}

} // namespace

// instance_ is weak, so the manager lives only while someone else holds the returned pointer;
// after that instance() gives null.
std::shared_ptr<UI> UI::create() {
    std::shared_ptr<UI> manager(new UI());
    manager->build();
    instance_ = manager;
    return manager;
}

void UI::build() {
    setName(QStringLiteral("ui"));
    informers_ = addChild(rt::Sprite::create());
    informers_->setName(QStringLiteral("informers"));
    shade_ = addChild(rt::Sprite::create());
    shade_->setName(QStringLiteral("modal_cl"));
    shade_->setVisible(false);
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
    // The screen can be measured only on a stage, so the first layout waits for this event.
    // Assigning stageResize_ replaces the listener kept from an earlier stage.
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
    // Comes after updateScope because centring measures active_. Later dialogs take over the
    // layer's position, moved only as far as they need to fit.
    if (stack_.size() == 1)
        layout(true);
}

void UI::onDialogClosed(rt::Event& event) {
    closing_.erase(event.target());
    const auto it = std::find_if(stack_.begin(), stack_.end(), [&event](const UIDialogPtr& dialog) {
        return static_cast<const rt::EventDispatcher*>(dialog.get()) == event.target();
    });
    if (it != stack_.end()) {
        // The closing dialog gets no deactivate call from here. With active_ empty, updateScope
        // activates the newest dialog left, if there is one.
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
        // The new dialog may be larger than the last one, so the layer is placed again where it
        // stands to bring it onto the screen.
        placeLayer({dialogLayer_->x(), dialogLayer_->y()});
    }
    updatePageControl();
    updateShade();
}

void UI::updateShade() {
    shade_->setVisible(active_ && active_->modal());
    const rt::Rect area = screen();
    shade_->graphics().clear();
    shade_->graphics().beginFill(kShadeColor, kShadeAlpha);
    shade_->graphics().drawRect(area.x, area.y, area.width, area.height);
    shade_->graphics().endFill();
}

void UI::updatePageControl() {
    pageControl_->setVisible(stack_.size() > 1);
    const auto out = std::dynamic_pointer_cast<rt::TextField>(
        rt::NodePath::findDescendant(*pageControl_, QStringLiteral("out")));
    const auto it = std::find(stack_.begin(), stack_.end(), active_);
    if (out && active_ && it != stack_.end())
        out->setText(QStringLiteral("%1/%2").arg(it - stack_.begin() + 1).arg(stack_.size()));
}

void UI::page(int step) {
    if (stack_.empty())
        return;
    const auto size = std::ptrdiff_t(stack_.size());
    const auto it = std::find(stack_.begin(), stack_.end(), active_);
    // When active_ is not on the stack, the index starts just outside it: a step back reaches the
    // newest dialog, a step forward the oldest.
    std::ptrdiff_t index = it == stack_.end() ? (step < 0 ? size : -1) : it - stack_.begin();
    // % keeps the sign of its left side, hence the added size: with three dialogs, a step back
    // from index 0 gives -1, then 2.
    index = ((index + step) % size + size) % size;
    if (active_)
        active_->deactivate();
    active_ = stack_[std::size_t(index)];
    active_->activate();
    updatePageControl();
}

void UI::layout(bool forced) {
    // Returning before previousStage_ is set makes the first layout on a stage centre the layer
    // instead of scaling its position.
    if (!stage())
        return;
    const rt::Rect area = screen();
    const rt::Point size{area.width, area.height};
    if (previousStage_ && !forced) {
        placeLayer(
            {dialogLayer_->x() * size.x / previousStage_->x, dialogLayer_->y() * size.y / previousStage_->y});
    } else {
        // What the dialog draws, shadow and chips too, stands in the middle.
        const rt::Rect drawn = active_ ? active_->getBounds(active_.get()) : rt::Rect{};
        // The drawing may start left of the dialog's origin. At a screen width of 1000, one 400
        // wide starting at -20 puts the layer at 320, so the drawing spans 300 to 700.
        placeLayer({std::floor(area.x + (size.x - drawn.width) / 2 - drawn.x),
                    std::floor(area.y + (size.y - drawn.height) / 2 - drawn.y)});
    }
    previousStage_ = size;
    updateShade();
}

rt::Rect UI::screen() const {
    const rt::Stage* onStage = stage();
    if (!onStage)
        return {};
    const rt::Point from = globalToLocal({0, 0});
    const rt::Point to = globalToLocal({onStage->stageWidth(), onStage->stageHeight()});
    return {from.x, from.y, to.x - from.x, to.y - from.y};
}

void UI::placeLayer(rt::Point at) {
    // The layer moves first because getBounds measures the dialog where it now stands; the
    // correction is then added to at.
    dialogLayer_->setX(at.x);
    dialogLayer_->setY(at.y);
    if (!active_ || !stage())
        return;
    const rt::Rect shown = active_->getBounds(this);
    const rt::Rect area = screen();
    dialogLayer_->setX(at.x + keptInside(shown.x, shown.width, area.x, area.x + area.width));
    dialogLayer_->setY(at.y + keptInside(shown.y, shown.height, area.y, area.y + area.height));
}

// The finger keeps its place on the dialog, in the manager's units.
void UI::onPress(rt::Event& event) {
    const auto press = utils::PointerDrag::pressOf(event);
    if (!press)
        return;
    const rt::Point grab = globalToLocal(press->stage);
    // Fixed for the whole drag: a grab at x 500 with the layer at 420 gives 80, so a pointer at
    // 530 asks for 450.
    const rt::Point offset{grab.x - dialogLayer_->x(), grab.y - dialogLayer_->y()};
    drag_.begin(*dialogLayer_, *press,
                {[this, offset](rt::Point at) {
                     const rt::Point local = globalToLocal(at);
                     placeLayer({local.x - offset.x, local.y - offset.y});
                 },
                 [] {}});
}

void UI::keepOnTop() {
    auto* holder = parent();
    if (holder && holder->getChildIndex(this) != holder->numChildren() - 1)
        holder->setChildIndex(this, holder->numChildren() - 1);
}

} // namespace velmora::userinterface
