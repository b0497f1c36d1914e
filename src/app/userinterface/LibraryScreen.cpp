/*
 * Runs the library screen: the card grid between two bars, with the buttons that act on it.
 * build() creates the parts once, and layout() places them and swaps the bars for ones of the
 * right width. A tap on a card arrives in onCard(), which opens the painting or, in edit mode,
 * chooses it; the foot's buttons then pass the chosen number to the owner's actions through act().
 * The mode and the choice change through setEditing() and choose(), which keep the captions, rings
 * and dimming in step with them.
 */
#include "app/userinterface/LibraryScreen.h"

#include "app/events/AdvancedEvent.h"
#include "app/utils/Translator.h"
#include "art/Colors.h"
#include "art/DialogArt.h"
#include "art/LibraryArt.h"
#include "runtime/display/NodePath.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/text/TextField.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace velmora::userinterface {

using art::DialogArt;
using art::LibraryArt;

namespace {

constexpr double kEditWidth = 110;
constexpr double kActionWidth = 104;
constexpr double kOpenWidth = 180;
// The foot's buttons of edit mode, in order, with the action each takes.
constexpr std::pair<const char*, std::function<void(int)> LibraryScreen::Actions::*> kFootButtons[] = {
    {"duplicate", &LibraryScreen::Actions::duplicate},
    {"export", &LibraryScreen::Actions::exportPicture},
    {"save_file", &LibraryScreen::Actions::saveFile},
    {"delete", &LibraryScreen::Actions::remove}};
constexpr int kFootCount = int(std::size(kFootButtons));
// The foot's buttons while no card is chosen.
constexpr double kIdleAlpha = 0.4;

QString text(const char* key) {
    return utils::Translator::instance().getElement(QString::fromLatin1(key));
}

} // namespace

std::shared_ptr<LibraryScreen> LibraryScreen::create(Actions actions) {
    std::shared_ptr<LibraryScreen> screen(new LibraryScreen(std::move(actions)));
    screen->build();
    return screen;
}

LibraryScreen::LibraryScreen(Actions actions) : actions_(std::move(actions)) {}

void LibraryScreen::build() {
    setName(QStringLiteral("library"));
    paper_ = addChild(LibraryArt::paper(100, 100));
    grid_ = addChild(LibraryGrid::create());
    grid_->setName(QStringLiteral("grid"));
    subscriptions_.on(*grid_, CustomUIList::ITEM_CLICK, this, &LibraryScreen::onCard);
    // Empty bars hold the places above the grid, because layout() removes the present bars before
    // it adds drawn ones.
    top_ = addChild(rt::Sprite::create());
    foot_ = addChild(rt::Sprite::create());
    title_ = addChild(DialogArt::label(QStringLiteral("title"), 200, 20, art::Colors::kInk));
    // Escaped because the field reads HTML: an ampersand or angle bracket in a translation would
    // otherwise be taken as markup.
    title_->setHtmlText(QStringLiteral("<b>%1</b>").arg(text("library.title").toHtmlEscaped()));
    space_ = addChild(DialogArt::label(QStringLiteral("space"), 200, 13, art::Colors::kQuietInk));
    const auto close = addChild(DialogArt::closeButton(0));
    close->setName(QStringLiteral("close"));
    subscriptions_.on(*close, rt::MouseEvent::CLICK, [this](rt::Event&) { actions_.close(); });
    const auto edit = addPill("edit", "library.edit", kEditWidth, false);
    subscriptions_.on(*edit, rt::MouseEvent::CLICK, [this](rt::Event&) { setEditing(!editing_); });
    for (const auto& [name, member] : kFootButtons) {
        // A binding of its own, which every compiler lets a lambda capture.
        const auto action = member;
        // The name serves twice: "export" is the child's name, by which layout() and choose() find
        // the button, and gives the text key "library.export". Only the delete button is drawn as
        // primary.
        const auto button = addPill(name, (QByteArray("library.") + name).constData(), kActionWidth,
                                    action == &Actions::remove);
        subscriptions_.on(*button, rt::MouseEvent::CLICK,
                          [this, action](rt::Event&) { act(actions_.*action); });
    }
    const auto openFile = addPill("open_file", "library.open_file", kOpenWidth, false);
    subscriptions_.on(*openFile, rt::MouseEvent::CLICK, [this](rt::Event&) { actions_.openFile(); });
    // Comes last because it dims the foot's buttons, which must exist by then. No size is known
    // yet, so nothing is laid out.
    setEditing(false);
}

rt::SpritePtr LibraryScreen::addPill(const char* name, const char* key, double width, bool primary) {
    auto pill = addChild(DialogArt::pill(text(key), width, primary));
    pill->setName(QString::fromLatin1(name));
    return pill;
}

void LibraryScreen::setItems(std::vector<LibraryGrid::Item> items, const QString& space) {
    grid_->setItems(std::move(items));
    space_->setText(space);
    // The old number could point at a different painting among the new items, so the choice is
    // dropped; edit mode itself stays as it was.
    choose(-1);
}

// The title and the space text stand in the middle of the top bar, edit at its left and close at
// its right; the foot's buttons stand together in its middle: open_file alone, or in edit mode the
// four that act on the chosen card.
void LibraryScreen::layout(double width, double height) {
    // Kept so that setEditing() can lay the screen out again without being told the size.
    width_ = width;
    height_ = height;
    paper_->setWidth(width);
    paper_->setHeight(height);
    removeChild(top_);
    removeChild(foot_);
    top_ = LibraryArt::bar(width, true);
    foot_ = LibraryArt::bar(width, false);
    // The new bars go in directly above the grid: they cover cards that scroll beneath them, yet
    // stay below the titles and buttons added later.
    addChildAt(top_, getChildIndex(grid_) + 1);
    addChildAt(foot_, getChildIndex(top_) + 1);
    foot_->setY(height - LibraryArt::kBarHeight);
    const double middle = LibraryArt::kBarHeight / 2;
    // The edit button's width and two gaps are kept free on both sides, not only on the left, so
    // that the text stays centred on the screen. The width does not fall below 100, even on a very
    // narrow screen.
    const double titleWidth = std::max(100.0, width - 2 * (kEditWidth + 2 * LibraryArt::kGap));
    for (const auto& field : {title_, space_}) {
        field->setWidth(titleWidth);
        field->setX((width - titleWidth) / 2);
    }
    title_->setY(middle - title_->height() + 4);
    space_->setY(middle + 3);
    getChildByName(QStringLiteral("close"))->setX(width - DialogArt::kClose - LibraryArt::kGap / 2);
    getChildByName(QStringLiteral("close"))->setY(middle - DialogArt::kClose / 2);
    const auto edit = getChildByName(QStringLiteral("edit"));
    edit->setX(LibraryArt::kGap);
    edit->setY(middle - DialogArt::kButtonHeight / 2);
    // Side by side in the middle, spread no wider than a phone's foot.
    const double step = std::min(width / kFootCount, kActionWidth + 2 * LibraryArt::kGap + 20);
    for (int i = 0; i < kFootCount; ++i) {
        const auto button = getChildByName(QString::fromLatin1(kFootButtons[i].first));
        // The four buttons stand at -1.5, -0.5, 0.5 and 1.5 steps from the middle; with a step of
        // 160 their centres are at -240, -80, 80 and 240. Half a button's width is taken off
        // because x is the left edge.
        button->setX(width / 2 + step * (i - (kFootCount - 1) / 2.0) - kActionWidth / 2);
        button->setY(height - middle - DialogArt::kButtonHeight / 2);
        button->setVisible(editing_);
    }
    const auto openFile = getChildByName(QStringLiteral("open_file"));
    openFile->setX((width - kOpenWidth) / 2);
    openFile->setY(height - middle - DialogArt::kButtonHeight / 2);
    // Shares its place with the four buttons above, so exactly one of the two sets shows.
    openFile->setVisible(!editing_);
    const double gridBottom = height - LibraryArt::kBarHeight;
    grid_->setY(LibraryArt::kBarHeight);
    // The grid gets the height between the two bars, and rebuilds its cards if the width is new.
    grid_->updateSize({0, 0, width, gridBottom - LibraryArt::kBarHeight});
}

void LibraryScreen::onCard(rt::Event& event) {
    // The card's number travels as the event's data; an event of another type carries none and is
    // ignored.
    const auto* request = dynamic_cast<const events::AdvancedEvent*>(&event);
    if (!request)
        return;
    const int index = int(request->data().toNumber());
    if (editing_)
        choose(index);
    else
        actions_.open(index);
}

void LibraryScreen::setEditing(bool editing) {
    // Set before layout() is called below, since that reads the flag to decide which of the foot's
    // buttons show.
    editing_ = editing;
    if (const auto edit = getChildByName(QStringLiteral("edit")))
        if (const auto caption = std::dynamic_pointer_cast<rt::TextField>(
                rt::NodePath::findDescendant(*edit, QStringLiteral("c"))))
            caption->setHtmlText(text(editing ? "library.done" : "library.edit"));
    // Entering and leaving edit mode both start with no card chosen, so an earlier choice cannot
    // be acted on later.
    choose(-1);
    // The width is 0 until the first layout(), which will then apply the mode itself.
    if (width_ > 0)
        layout(width_, height_);
}

// The one place that changes the choice, so the number, the ring and the foot's dimming agree. An
// index of -1 rings no card and dims the buttons to 0.4.
void LibraryScreen::choose(int index) {
    chosen_ = index;
    grid_->select(index);
    for (const auto& footButton : kFootButtons)
        if (const auto button = getChildByName(QString::fromLatin1(footButton.first)))
            button->setAlpha(index < 0 ? kIdleAlpha : 1);
}

void LibraryScreen::act(const std::function<void(int)>& action) {
    // Dimming does not take the listeners off the foot's buttons, so a press without a chosen card
    // still arrives and must end here, before the owner is handed -1.
    if (chosen_ >= 0)
        action(chosen_);
}

} // namespace velmora::userinterface
