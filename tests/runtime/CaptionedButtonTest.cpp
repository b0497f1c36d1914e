/*
 * Drives a small button through its life on a stage: fade in, click, fade out and removal by its
 * own tween. Clock::advance supplies the time and InputRouter the touches, so nothing depends on
 * real time. The button keeps its tween token and its subscriptions as members, which ties both to
 * its own lifetime.
 */
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/Subscriptions.h"
#include "runtime/input/InputRouter.h"
#include "runtime/text/TextField.h"
#include "runtime/time/Clock.h"
#include "runtime/time/Tweener.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

// A captioned button as interface components write one: a plate, a caption that takes no input,
// a click handler, a fade-in and a fade-out that takes the button away.
class CaptionedButton : public Sprite {
public:
    static std::shared_ptr<CaptionedButton> create(const QString& caption, std::function<void()> onClick) {
        std::shared_ptr<CaptionedButton> button(new CaptionedButton(std::move(onClick)));
        button->build(caption);
        return button;
    }
    void fadeIn() { fade_ = Tweener::addTween(sharedPtr(), {.properties = {{"alpha", 1}}, .time = 0.3}); }
    void fadeOut() {
        // The callback holds a bare this, so the tween must not outlast the button; keeping its
        // token in fade_ gives it up together with the button.
        fade_ = Tweener::addTween(
            sharedPtr(),
            {.properties = {{"alpha", 0}}, .time = 0.3, .onComplete = [this] { removeFromParent(); }});
    }

private:
    explicit CaptionedButton(std::function<void()> onClick) : onClick_(std::move(onClick)) {}
    void build(const QString& caption) {
        graphics().beginFill(0x3366AA);
        graphics().drawRoundRect(0, 0, 120, 44, 12);
        auto label = addChild(TextField::create());
        label->setText(caption);
        label->setX(10);
        label->setY(12);
        // A press on the caption then falls to the button itself, as one on the plate does.
        label->setMouseEnabled(false);
        setAlpha(0);
        subscriptions_.on(*this, MouseEvent::CLICK, this, &CaptionedButton::onClick);
    }
    void onClick(Event&) { onClick_(); }

    std::function<void()> onClick_;
    TweenToken fade_;
    Subscriptions subscriptions_;
};

} // namespace

TEST(CaptionedButton, ClicksFromItsLabelFadesInAndFadesItselfAway) {
    Clock::reset();
    auto stage = Stage::create(300, 300);
    InputRouter input(stage);
    int clicks = 0;
    // Once the block below ends, no strong reference is left in the test, so the removal at the
    // end of the fade must free the button.
    std::weak_ptr<CaptionedButton> weak;
    {
        auto button = stage->addChild(CaptionedButton::create("Сохранить", [&] { ++clicks; }));
        weak = button;
        button->fadeIn();
    }
    Clock::advance(300);
    EXPECT_EQ(weak.lock()->alpha(), 1);
    input.touchBegin(1, {20, 20}); // on the label
    // Press and release hit different parts, yet both count for the button, which makes one click.
    input.touchEnd(1, {110, 40});  // on the plate
    EXPECT_EQ(clicks, 1);
    weak.lock()->fadeOut();
    // Half of the 300 ms fade: the button is still on stage, and the second half removes it.
    Clock::advance(150);
    EXPECT_EQ(stage->numChildren(), 1);
    Clock::advance(150);
    EXPECT_EQ(stage->numChildren(), 0);
    EXPECT_TRUE(weak.expired());

    // Replaced in the middle of its fade: the fade goes with it.
    auto second = stage->addChild(CaptionedButton::create("OK", [] {}));
    second->fadeOut();
    Clock::advance(100);
    stage->removeChildren();
    second.reset();
    // Runs well past the time at which the dropped fade would have completed.
    Clock::advance(500);
    Clock::reset();
}
