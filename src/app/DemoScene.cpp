/*
 * Builds a small painting scene from nested sprites and turns touch and mouse input into strokes.
 * The constructor builds title, paper and toolbar, subscribes to input, lays everything out and
 * only then joins the stage. A press on the paper puts a new shape into the strokes sprite and
 * files it in activeStrokes_ under its pointer id; moves look that id up and add lines, and a
 * release drops only the map entry, so the shape stays on the paper. A colour button sets the
 * colour of later strokes, and a stage resize redraws the backgrounds and moves the toolbar.
 */
#include "app/DemoScene.h"

#include "runtime/events/MouseEvent.h"
#include "runtime/events/TouchEvent.h"

#include <array>

namespace velmora {

namespace {

struct Colour {
    const char* name;
    unsigned rgb;
};

// The order here is shared: a colour's index names its button, picks its swatch frame and is the
// value kept in colour_.
constexpr std::array kColours{Colour{"coral", 0xE4572E}, Colour{"ocean", 0x2E86AB}, Colour{"leaf", 0x76B041},
                              Colour{"sun", 0xF2C14E}};

constexpr unsigned kBackground = 0xF4F1EA;
constexpr unsigned kInk = 0x2B2D42;
constexpr double kTitleHeight = 56;
constexpr double kToolbarHeight = 96;
constexpr double kMargin = 12;
constexpr double kButtonRadius = 26;
constexpr double kButtonSpacing = 68;
constexpr double kSwatchRadius = 21;
constexpr double kStrokeWidth = 14;

// Tries the touch event first and otherwise takes the event to be a mouse event without checking,
// so it may be called only from handlers of those two kinds.
rt::Point stagePoint(const rt::Event& event) {
    if (const auto* touch = event.as<rt::TouchEvent>())
        return {touch->stageX, touch->stageY};
    const auto* mouse = event.as<rt::MouseEvent>();
    return {mouse->stageX, mouse->stageY};
}

int touchId(const rt::Event& event) {
    return event.as<rt::TouchEvent>()->touchPointID;
}

rt::ShapePtr disc(unsigned rgb, double radius) {
    auto shape = rt::Shape::create();
    shape->graphics().beginFill(rgb);
    shape->graphics().drawCircle(0, 0, radius);
    shape->graphics().endFill();
    return shape;
}

} // namespace

DemoScene::DemoScene(rt::Stage& stage)
    : stage_(stage), root_(rt::Sprite::create()), title_(rt::Sprite::create()), paper_(rt::Sprite::create()),
      strokes_(rt::Sprite::create()), strokeMask_(rt::Shape::create()), toolbar_(rt::Sprite::create()),
      swatch_(rt::Clip::create()) {
    root_->setName(QStringLiteral("demo"));
    buildTitle();
    buildPaper();
    buildToolbar();
    listenForStrokes();
    subscriptions_.on(stage_, rt::Event::RESIZE, [this](rt::Event&) { layout(); });
    // Needs the finished toolbar, since layout() reads buttons_.back().
    layout();
    stage_.addChild(root_);
}

DemoScene::~DemoScene() {
    stage_.removeChild(root_);
}

int DemoScene::strokeCount() const {
    return strokes_->numChildren();
}

void DemoScene::buildTitle() {
    title_->setName(QStringLiteral("title"));
    for (std::size_t i = 0; i < kColours.size(); ++i) {
        auto dot = disc(kColours[i].rgb, 9);
        // The dots stand 26 apart, with their centres at x = 26, 52, 78 and 104.
        dot->setX(kMargin + 14 + double(i) * 26);
        dot->setY(kTitleHeight / 2);
        title_->addChild(dot);
    }
    root_->addChild(title_);
}

void DemoScene::buildPaper() {
    paper_->setName(QStringLiteral("paper"));
    paper_->setX(kMargin);
    paper_->setY(kTitleHeight + kMargin);
    strokes_->setName(QStringLiteral("strokes"));
    strokes_->setMouseEnabled(false);
    paper_->addChild(strokes_);
    paper_->addChild(strokeMask_);
    // The mask is a child of the paper like the strokes, so both share one origin and the strokes
    // are cut off at the edge of the sheet.
    strokes_->setMask(strokeMask_);
    root_->addChild(paper_);
}

void DemoScene::buildToolbar() {
    toolbar_->setName(QStringLiteral("toolbar"));
    swatch_->setName(QStringLiteral("swatch"));
    for (const Colour& colour : kColours)
        swatch_->addFrame({disc(kInk, kSwatchRadius + 3), disc(colour.rgb, kSwatchRadius)},
                          QString::fromLatin1(colour.name));
    swatch_->stop();
    swatch_->setMouseEnabled(false);
    swatch_->setX(kMargin + kButtonRadius);
    swatch_->setY(kToolbarHeight / 2);
    toolbar_->addChild(swatch_);
    for (std::size_t i = 0; i < kColours.size(); ++i)
        addColourButton(int(i));
    // Has to come after the colour buttons: layout() takes the last entry of buttons_ for the
    // clear button and pins it to the right edge.
    addClearButton();
    root_->addChild(toolbar_);
}

void DemoScene::addColourButton(int index) {
    auto button = rt::Sprite::create();
    button->setName(QStringLiteral("btn_") + QString::fromLatin1(kColours[index].name));
    button->setButtonMode(true);
    button->graphics().lineStyle(3, 0xFFFFFF);
    button->graphics().beginFill(kColours[index].rgb);
    button->graphics().drawCircle(0, 0, kButtonRadius);
    button->graphics().endFill();
    // Index 0 lands at 12 + 26 + 68 + 12 = 118 and each further button 68 to the right, which
    // leaves the first place, at x = 38, to the swatch.
    button->setX(kMargin + kButtonRadius + double(index + 1) * kButtonSpacing + kMargin);
    button->setY(kToolbarHeight / 2);
    subscriptions_.on(*button, rt::MouseEvent::CLICK, [this, index](rt::Event&) { chooseColour(index); });
    buttons_.push_back(button);
    toolbar_->addChild(button);
}

void DemoScene::addClearButton() {
    auto button = rt::Sprite::create();
    button->setName(QStringLiteral("btn_clear"));
    button->setButtonMode(true);
    auto& g = button->graphics();
    g.beginFill(0xFFFFFF);
    g.drawRoundRect(-kButtonRadius, -kButtonRadius, 2 * kButtonRadius, 2 * kButtonRadius, 18);
    g.endFill();
    // Set only after the box is filled, so the cross gets the ink line and the box has no outline.
    g.lineStyle(4, kInk, 1, rt::CapsStyle::Round);
    g.moveTo(-10, -10);
    g.lineTo(10, 10);
    g.moveTo(10, -10);
    g.lineTo(-10, 10);
    button->setY(kToolbarHeight / 2);
    subscriptions_.on(*button, rt::MouseEvent::CLICK, [this](rt::Event&) { clearStrokes(); });
    buttons_.push_back(button);
    toolbar_->addChild(button);
}

void DemoScene::listenForStrokes() {
    // A touch starts on the paper; its moves and release are followed on the whole stage, so a finger
    // that slides off the paper keeps its stroke until it lifts.
    subscriptions_.on(*paper_, rt::TouchEvent::TOUCH_BEGIN,
                      [this](rt::Event& e) { beginStroke(touchId(e), stagePoint(e)); });
    // Counted on the stage and not on the paper, so a finger on the toolbar also keeps mouse
    // presses from drawing.
    subscriptions_.on(stage_, rt::TouchEvent::TOUCH_BEGIN, [this](rt::Event&) { ++activeTouches_; });
    subscriptions_.on(stage_, rt::TouchEvent::TOUCH_MOVE,
                      [this](rt::Event& e) { extendStroke(touchId(e), stagePoint(e)); });
    subscriptions_.on(stage_, rt::TouchEvent::TOUCH_END, [this](rt::Event& e) {
        // Stops at 0 because a release can arrive for a finger that was already down before the
        // scene began to listen. A negative count would fail the == 0 test below and shut out the
        // mouse.
        activeTouches_ = std::max(0, activeTouches_ - 1);
        endStroke(touchId(e));
    });
    // The primary finger also yields mouse events; only a real mouse (no finger down) draws with them.
    subscriptions_.on(*paper_, rt::MouseEvent::MOUSE_DOWN, [this](rt::Event& e) {
        if (activeTouches_ == 0)
            beginStroke(kMouseStroke, stagePoint(e));
    });
    subscriptions_.on(stage_, rt::MouseEvent::MOUSE_MOVE,
                      [this](rt::Event& e) { extendStroke(kMouseStroke, stagePoint(e)); });
    subscriptions_.on(stage_, rt::MouseEvent::MOUSE_UP, [this](rt::Event&) { endStroke(kMouseStroke); });
}

void DemoScene::layout() {
    const double width = stage_.stageWidth();
    const double height = stage_.stageHeight();
    auto& bar = title_->graphics();
    // Cleared before each redraw, or every resize would add another rectangle over the old ones.
    bar.clear();
    bar.beginFill(kInk);
    bar.drawRect(0, 0, width, kTitleHeight);
    bar.endFill();
    auto& back = root_->graphics();
    back.clear();
    back.beginFill(kBackground);
    back.drawRect(0, 0, width, height);
    back.endFill();
    // A stage of 400 by 800 leaves a sheet of 376 by 624. The lower bound of 0 keeps a very small
    // stage from giving negative sizes.
    drawPaper(std::max(0.0, width - 2 * kMargin),
              std::max(0.0, height - kTitleHeight - kToolbarHeight - 2 * kMargin));
    toolbar_->setY(height - kToolbarHeight);
    buttons_.back()->setX(width - kMargin - kButtonRadius);
}

// Draws the same shape into the paper and the mask, so the visible sheet and the area that shows
// strokes stay equal after a resize.
void DemoScene::drawPaper(double width, double height) {
    for (rt::Graphics* g : {&paper_->graphics(), &strokeMask_->graphics()}) {
        g->clear();
        g->beginFill(0xFFFFFF);
        g->drawRoundRect(0, 0, width, height, 24);
        g->endFill();
    }
}

void DemoScene::chooseColour(int index) {
    colour_ = index;
    // Clip frames count from 1, colours from 0. A stroke already under way keeps its colour,
    // because colour_ is read only when a stroke begins.
    swatch_->gotoAndStop(index + 1);
}

void DemoScene::beginStroke(int id, rt::Point point) {
    auto stroke = rt::Shape::create();
    // The strokes sprite sits at (12, 68) on the stage, so a press at stage point (100, 200) is
    // drawn from (88, 132).
    const rt::Point local = strokes_->globalToLocal(point);
    stroke->graphics().lineStyle(kStrokeWidth, kColours[colour_].rgb, 0.9, rt::CapsStyle::Round,
                                 rt::JointStyle::Round);
    stroke->graphics().moveTo(local.x, local.y);
    // A dot where the finger landed, so a tap leaves a mark too.
    stroke->graphics().lineTo(local.x + 0.01, local.y);
    strokes_->addChild(stroke);
    activeStrokes_[id] = stroke;
}

void DemoScene::extendStroke(int id, rt::Point point) {
    const auto found = activeStrokes_.find(id);
    // Normal for a finger that went down outside the paper, a mouse moved with no button held, or
    // a stroke cleared while its finger is still down.
    if (found == activeStrokes_.end())
        return;
    const rt::Point local = strokes_->globalToLocal(point);
    found->second->graphics().lineTo(local.x, local.y);
}

void DemoScene::clearStrokes() {
    // Forgetting the active strokes as well means that a finger still down draws nothing more
    // until it is pressed again; otherwise its moves would go on into a shape that is no longer
    // shown.
    activeStrokes_.clear();
    strokes_->removeChildren();
}

} // namespace velmora
