/*
 * Fills the options panel and turns presses into work. build() makes the children, and
 * updateSize() has to follow, since it paints the background and moves undo and redo from the
 * middle out to the edges. Undo, redo and navigate act at the press itself, while New and Save go
 * through schedule() and leave as bubbling requests. The share button and the flag get no listener
 * here.
 */
#include "app/userinterface/OptionsToolset.h"

#include "app/events/AdvancedEvent.h"
#include "app/events/EventNames.h"
#include "app/history/NewTimeMachine.h"
#include "app/userinterface/NavigateController.h"
#include "app/userinterface/ShareMenu.h"
#include "app/utils/BounceController.h"
#include "app/utils/LanguageFlag.h"
#include "app/utils/SaturationController.h"
#include "app/utils/Tiling.h"
#include "app/utils/Translator.h"
#include "art/OptionsArt.h"
#include "runtime/display/NodePath.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/time/Clock.h"

#include <cmath>

namespace velmora::userinterface {

using art::Icons;
using art::OptionsArt;
using history::NewTimeMachine;

namespace {

// The middle buttons' places; undo and redo stand at the panel's edges.
constexpr double kNewX = -110;
// All these places are measured from the panel's origin, which updateSize() keeps in the middle of
// its width.
constexpr double kSaveX = -35;
constexpr double kShareX = 38;
constexpr double kNavigateX = 90;
// Handed to SaturationController by navigate alone; undo and redo use its default.
constexpr double kNavigatePulse = 0.69;
constexpr double kFlagX = 142;
// The picture button mirrors the flag on the other side.

} // namespace

// build() runs once a shared_ptr owns the panel, which is not yet so inside the constructor.
std::shared_ptr<OptionsToolset> OptionsToolset::create() {
    std::shared_ptr<OptionsToolset> panel(new OptionsToolset());
    panel->build();
    return panel;
}

void OptionsToolset::build() {
    setName(QStringLiteral("options_toolset"));
    bg_ = addChild(rt::Bitmap::create());
    tile_ = OptionsArt::linenTile();
    // The undo and redo chips themselves stand at kTop, so their art is drawn at kRowMiddle - kTop
    // inside them: the two add up to kRowMiddle, the line on which the other chips are drawn.
    const double edgeY = OptionsArt::kRowMiddle - OptionsArt::kTop;
    addButton(OptionsArt::tileButton(Icons::Kind::New, QStringLiteral("new_text"), kNewRestY), "btn_new",
              kNewX, kNewRestY, &OptionsToolset::onNew);
    addButton(OptionsArt::tileButton(Icons::Kind::Save, QStringLiteral("save_text"), kSaveRestY), "btn_save",
              kSaveX, kSaveRestY, &OptionsToolset::onSave);
    addButton(OptionsArt::chipButton(Icons::Kind::Undo, OptionsArt::kEdgeInset, edgeY), "undo_btn", 0,
              OptionsArt::kTop, &OptionsToolset::onUndo);
    addButton(OptionsArt::chipButton(Icons::Kind::Redo, -OptionsArt::kEdgeInset, edgeY), "redo_btn", 0,
              OptionsArt::kTop, &OptionsToolset::onRedo);
    addButton(OptionsArt::chipButton(Icons::Kind::Navigate, 0, OptionsArt::kRowMiddle), "btn_navigate",
              kNavigateX, 0, &OptionsToolset::onNavigate);
    // The button on the canvas starts hidden, so this one starts dimmed; onNavigate() keeps the
    // two in step from then on.
    getChildByName(QStringLiteral("btn_navigate"))->setAlpha(kNavigateDimmed);
    addShareButton();
    addLanguageFlag();
    undo_ = getChildByName(QStringLiteral("undo_btn"));
    redo_ = getChildByName(QStringLiteral("redo_btn"));
    utils::Translator& translator = utils::Translator::instance();
    // The captions are looked up by field name among the panel's descendants, so this has to come
    // after the tile buttons are added. A field that is not found is skipped.
    for (const auto& [field, key] : {std::pair{"new_text", "menu.new"}, std::pair{"save_text", "menu.save"}})
        if (const auto caption = rt::NodePath::findDescendant(*this, QString::fromLatin1(field)))
            translator.subscribe(caption, QString::fromLatin1(key));
}

// Beside save; its press bubbles up to the controller as "toggle_share".
void OptionsToolset::addShareButton() {
    // The art already carries its height, kRowMiddle, so only x is set on the button.
    auto share = addChild(ShareMenu::create(OptionsArt::chipButton(Icons::Kind::Share, 0, OptionsArt::kRowMiddle)));
    share->setName(QStringLiteral("btn_share"));
    share->setX(kShareX);
}

// The flag between the navigate button and redo; its press bubbles up to the controller.
void OptionsToolset::addLanguageFlag() {
    std::vector<utils::LanguageFlag::Frame> frames;
    for (const char* code : {"en", "ru", "ua"})
        frames.push_back(
            {QString::fromLatin1(code),
             OptionsArt::languageChip(QString::fromLatin1(code).toUpper(), 0, OptionsArt::kRowMiddle)});
    auto flag = addChild(utils::LanguageFlag::create(frames));
    flag->setName(QStringLiteral("language_flag"));
    flag->setX(kFlagX);
}

void OptionsToolset::addButton(rt::DisplayObjectPtr button, const char* name, double x, double y,
                               Action action) {
    button->setName(QString::fromLatin1(name));
    button->setX(x);
    button->setY(y);
    addChild(button);
    // A weak reference keeps the subscription from holding the button alive; a click that finds it
    // gone does nothing.
    const std::weak_ptr<rt::DisplayObject> weak = button;
    subscriptions_.on(*button, rt::MouseEvent::CLICK, [this, weak, action](rt::Event&) {
        if (const auto pressed = weak.lock())
            (this->*action)(pressed);
    });
}

// Nothing is erased: the painting before goes into the library, so New asks nothing.
void OptionsToolset::onNew(const rt::DisplayObjectPtr& button) {
    // The rest height is the one build() placed the button at, so the two uses have to change
    // together.
    utils::BounceController::start(button, kNewRestY);
    schedule(events::EventNames::CLEAR_DOCUMENT);
}

void OptionsToolset::onSave(const rt::DisplayObjectPtr& button) {
    utils::BounceController::start(button, kSaveRestY);
    schedule(SAVE_DOCUMENT);
}

void OptionsToolset::onUndo(const rt::DisplayObjectPtr& button) {
    NewTimeMachine::undo();
    utils::SaturationController::create(button);
}

void OptionsToolset::onRedo(const rt::DisplayObjectPtr& button) {
    NewTimeMachine::redo();
    utils::SaturationController::create(button);
}

void OptionsToolset::onNavigate(const rt::DisplayObjectPtr& button) {
    utils::SaturationController::create(button, kNavigatePulse);
    const auto& navigate = NavigateController::instance();
    navigate->setIsVisible(!navigate->isVisible());
    // Read after the flip: the first press shows the canvas button and brings this one to full
    // opacity, the next dims it again.
    button->setAlpha(navigate->isVisible() ? 1 : kNavigateDimmed);
}


void OptionsToolset::schedule(const QString& request) {
    // Assigning drops the call that was waiting. With New pressed at 0 ms and Save at 300 ms, only
    // the save is raised, at 800 ms.
    pending_ = rt::Clock::schedule(rt::Clock::now() + kPendingMs, [this, request] {
        dispatchEvent(events::AdvancedEvent(request, {}, true));
    });
}

void OptionsToolset::updateSize(double w, double h) {
    // One unit more on each side than the workspace: for w = 800 the width is 802, the background
    // and undo start at x = -401 and redo stands at 401.
    const double width = w + 2;
    const auto& current = bg_->bitmapData();
    // With the size unchanged, the background and both edge buttons are already in place, so the
    // raster is not painted again.
    if (current && current->width() == width && current->height() == h)
        return;
    auto raster = std::make_shared<rt::Raster>(int(std::ceil(width)), int(std::ceil(h)), false, 0xFFFFFFFF);
    utils::Tiling::fill(*raster, *tile_);
    bg_->setBitmapData(raster);
    bg_->setX(-width / 2);
    bg_->setY(OptionsArt::kTop);
    undo_->setX(-width / 2);
    undo_->setY(OptionsArt::kTop);
    redo_->setX(width / 2);
    redo_->setY(OptionsArt::kTop);
}

} // namespace velmora::userinterface
