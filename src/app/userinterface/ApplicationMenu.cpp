/*
 * Turns clicks on menu rows into application requests and keeps the menu as wide as its longest
 * label. One table drives the translated labels, the click handlers and the row widths, so a new
 * entry there needs a matching row and label in the art. Widths are recomputed when the menu
 * itself receives the language refresh event. Single pieces can also be moved out into another
 * container.
 */
#include "app/userinterface/ApplicationMenu.h"

#include "app/events/AdvancedEvent.h"
#include "app/events/EventNames.h"
#include "app/utils/Translator.h"
#include "art/MenuArt.h"
#include "runtime/display/NodePath.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/text/TextField.h"

#include <algorithm>

namespace velmora::userinterface {

namespace {

// Indexed by id minus one: ids 1 to 3 are labels, id 4 is the background.
const QString kItemNames[] = {QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"),
                              QStringLiteral("bg_cl")};

struct Entry {
    const char* row;
    const char* label;
    const char* key;
    const QString& request;
    // What the request carries; none when nothing.
    const char* data = nullptr;
};

const Entry kEntries[] = {
    {"row_1", "c1", "appmenu.language", events::EventNames::SHOW_LANGUAGE_DIALOG},
    {"row_2", "c2", "appmenu.howto", events::EventNames::SHOW_TITLE_PAGE},
    {"row_3", "c3", "appmenu.about", events::EventNames::SHOW_ABOUT_PAGE},
    {"row_4", "c4", "appmenu.video", events::EventNames::EXPORT_VIDEO},
    {"btn_image", "c5", "appmenu.picture", events::EventNames::SELECT_TOOL, "image"},
    {"btn_library", "c6", "appmenu.library", events::EventNames::SHOW_LIBRARY},
};

// Items that answer to the names scripts and users' guides know them by.
const std::pair<const char*, const char*> kButtonNames[] = {{"row_5", "btn_image"}, {"row_6", "btn_library"}};

} // namespace

std::shared_ptr<ApplicationMenu> ApplicationMenu::create() {
    std::shared_ptr<ApplicationMenu> menu(new ApplicationMenu());
    menu->build();
    return menu;
}

ApplicationMenu::ApplicationMenu() {
    subscriptions_.on(*this, REFRESH_LANGUAGE, [this](rt::Event&) { refreshLanguage(); });
}

void ApplicationMenu::build() {
    setName(QStringLiteral("app_menu"));
    art::MenuArt::buildApplicationMenu(*this);
    // The renaming comes before the loop over kEntries, which looks these two rows up by their new
    // names and uses the result without a null check.
    for (const auto& [row, button] : kButtonNames)
        if (const auto item = getChildByName(QString::fromLatin1(row)))
            item->setName(QString::fromLatin1(button));
    utils::Translator& translator = utils::Translator::instance();
    if (const auto caption = rt::NodePath::find(*this, QStringLiteral("caption_cl.c")))
        translator.subscribe(caption, QStringLiteral("appmenu.caption"));
    for (const Entry& entry : kEntries) {
        translator.subscribe(getChildByName(QString::fromLatin1(entry.label)), QString::fromLatin1(entry.key));
        const auto row = getChildByName(QString::fromLatin1(entry.row));
        const std::weak_ptr<rt::DisplayObject> weak = row;
        // The entry may be captured by reference because kEntries lives as long as the program.
        // The row is held weakly, so its handler does not keep it alive; the request is sent from
        // the row itself.
        subscriptions_.on(*row, rt::MouseEvent::CLICK, [weak, &entry](rt::Event&) {
            if (const auto pressed = weak.lock())
                pressed->dispatchEvent(events::AdvancedEvent(
                    entry.request, entry.data ? rt::Value(QString::fromLatin1(entry.data)) : rt::Value(), true));
        });
    }
}

rt::DisplayObjectPtr ApplicationMenu::item(int id) const {
    if (id < 1 || id > 4)
        return nullptr;
    // The search covers this menu's own tree, so a piece that setContainer has moved elsewhere is
    // no longer found and gives null.
    return rt::NodePath::findDescendant(*this, kItemNames[id - 1]);
}

void ApplicationMenu::setContainer(rt::DisplayObjectContainer& container, int id) {
    const auto piece = item(id);
    const auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(container.getChildByName("c"));
    // Both ends are checked before the piece is detached, so a container without a child named "c"
    // leaves the menu unchanged.
    if (!piece || !holder)
        return;
    if (auto* from = piece->parent())
        from->removeChild(piece);
    // The old position was relative to the former parent; in the holder the piece starts at the
    // origin.
    piece->setX(0);
    piece->setY(0);
    holder->addChild(piece);
}

// Measures all labels first, then applies one width: labels of 120, 180 and 150 give 180, plus
// kPadding for the background and rows. Labels that have been moved out are skipped and no longer
// count.
void ApplicationMenu::refreshLanguage() {
    double widest = 0;
    for (const Entry& entry : kEntries)
        if (const auto label = getChildByName(QString::fromLatin1(entry.label)))
            widest = std::max(widest, label->width());
    const double width = widest + kPadding;
    if (const auto background = item(4))
        background->setWidth(width);
    // The caption's box widens, its words keep their shape: a stretched node would stretch them.
    if (const auto caption =
            std::dynamic_pointer_cast<rt::TextField>(rt::NodePath::find(*this, QStringLiteral("caption_cl.c"))))
        caption->setWidth(widest + kCaptionOverhang);
    // Rows and labels are both looked up as children of the menu, so stretching a row does not
    // stretch the label that was measured.
    for (const Entry& entry : kEntries)
        if (const auto row = getChildByName(QString::fromLatin1(entry.row)))
            row->setWidth(width);
}

} // namespace velmora::userinterface
