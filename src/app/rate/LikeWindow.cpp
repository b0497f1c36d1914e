/*
 * Shows the rating question and turns a click on one of its buttons into an action, the removal of
 * the window and a call to the owner's callback. Two listeners made in the constructor do the
 * rest: one picks the language face, the other keeps the window above its siblings on every frame.
 */
#include "app/rate/LikeWindow.h"

#include "app/rate/AppRate.h"
#include "app/utils/Translator.h"
#include "art/LikeArt.h"
#include "runtime/display/Clip.h"
#include "runtime/display/NodePath.h"
#include "runtime/events/MouseEvent.h"

namespace velmora::rate {

namespace {
constexpr int kEnglishFace = 1;
constexpr int kRussianFace = 3;
} // namespace

std::shared_ptr<LikeWindow> LikeWindow::create(IVelmora& owner, Answered answered) {
    std::shared_ptr<LikeWindow> window(new LikeWindow(owner, std::move(answered)));
    window->setName(QStringLiteral("like_window"));
    window->listenToButtons();
    return window;
}

LikeWindow::LikeWindow(IVelmora& owner, Answered answered)
    : SimpleWindow(owner, art::LikeArt::create()), answered_(std::move(answered)) {
    // The face is chosen when the window reaches the stage, so it follows the language of that
    // moment, not of construction.
    placement_ = listen(rt::Event::ADDED_TO_STAGE, [this](rt::Event&) { showFace(); });
    onTop_ = listen(rt::Event::ENTER_FRAME, [this](rt::Event&) { keepOnTop(); });
}

// The dialog manager raises itself on a timer; the prompt answers before the frame is drawn, so no
// dialog opened earlier ever hides it.
void LikeWindow::keepOnTop() {
    rt::DisplayObjectContainer* holder = parent();
    // A window that is already last is left alone, so an ordinary frame does not touch the child
    // list.
    if (holder && holder->getChildIndex(this) != holder->numChildren() - 1)
        holder->setChildIndex(this, holder->numChildren() - 1);
}

void LikeWindow::listenToButtons() {
    const std::pair<const char*, Answer> buttons[] = {
        {"yes_btn", Answer::Yes}, {"later_btn", Answer::Later}, {"never_btn", Answer::Never}};
    // The array is gone by the time of a click, so each handler carries its own copy of the
    // choice. A name the art lacks is skipped.
    for (const auto& [name, choice] : buttons)
        if (const auto button = rt::NodePath::findDescendant(*art(), QString::fromLatin1(name)))
            buttons_.on(*button, rt::MouseEvent::CLICK, [this, choice = choice](rt::Event&) { answer(choice); });
}

void LikeWindow::showFace() {
    const bool russian = utils::Translator::instance().russianTexts();
    std::static_pointer_cast<rt::Clip>(art()->getChildByName(QStringLiteral("faces")))
        ->gotoAndStop(russian ? kRussianFace : kEnglishFace);
}

int LikeWindow::face() const {
    return std::static_pointer_cast<rt::Clip>(art()->getChildByName(QStringLiteral("faces")))->currentFrame();
}

void LikeWindow::answer(Answer answer) {
    // The window may go with its parent's last reference below.
    const auto self = sharedPtr();
    if (answer == Answer::Yes)
        AppRate::instance().rateNow();
    // Stored before the callback runs, so the owner already gets false from canAskUser() there.
    if (answer == Answer::Never)
        AppRate::instance().setNeverAsk(true);
    destroy();
    if (answered_)
        answered_(answer);
}

} // namespace velmora::rate
