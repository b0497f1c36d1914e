/*
 * Opens and closes the application menu and its two pages in answer to events heard on the host. A
 * null pointer means closed, and each opening first closes what else is up, so the menu and a page
 * never stand together. Placing is separate from opening: fit() lays out whatever is open, and is
 * also called when a page opens.
 */
#include "app/AppMenus.h"

#include "app/events/AdvancedEvent.h"
#include "app/events/EventNames.h"
#include "app/utils/ConfigStorage.h"
#include "art/MenuArt.h"
#include "app/utils/Translator.h"
#include "runtime/events/MouseEvent.h"

namespace velmora {

using events::EventNames;

AppMenus::AppMenus(rt::DisplayObjectContainer& host, std::function<rt::Point()> workspaceSize,
                   std::function<rt::DisplayObjectPtr()> menuButton)
    : host_(host), workspaceSize_(std::move(workspaceSize)), menuButton_(std::move(menuButton)) {
    subscriptions_.on(host_, EventNames::TOGGLE_MENU, [this](rt::Event&) { toggleMenu(); });
    subscriptions_.on(host_, EventNames::SHOW_TITLE_PAGE, [this](rt::Event&) { showTitlePage(); });
    subscriptions_.on(host_, EventNames::SHOW_ABOUT_PAGE, [this](rt::Event&) { showAboutPage(); });
    // These requests matter here only as a cue to close the menu; closeMenu() changes nothing when
    // none is open.
    for (const QString& request : {EventNames::SHOW_LANGUAGE_DIALOG, EventNames::EXPORT_VIDEO, EventNames::SELECT_TOOL,
                                   EventNames::SHOW_LIBRARY})
        subscriptions_.on(host_, request, [this](rt::Event&) { closeMenu(); });
}

void AppMenus::showTitlePageOnce() {
    utils::ConfigStorage& settings = utils::ConfigStorage::instance();
    if (settings.read(kTitlePageSeen).toBool())
        return;
    // Written before the page opens, so the page counts as seen from its opening, not from its
    // closing.
    settings.write(kTitlePageSeen, true);
    showTitlePage();
}

void AppMenus::fit() {
    const rt::Point size = workspaceSize_();
    if (titlePage_) {
        titleHolder_->setX(size.x);
        titlePage_->setSize({0, 0, size.x, size.y});
    }
    if (aboutPage_)
        aboutPage_->setSize(size.x, size.y);
    // placeMenu() uses outside_ unchecked, so menu_ and outside_ must be set and dropped together.
    if (menu_)
        placeMenu();
}

// ---- the menu

void AppMenus::toggleMenu() {
    // Pages go first in both cases, so a menu asked for from the title page takes that page's
    // place.
    closePages();
    if (menu_)
        closeMenu();
    else
        openMenu();
}

// The labels take the current language as they are made; the menu is fitted to them then, and
// again whenever another language arrives while it is open.
void AppMenus::openMenu() {
    // Closed on the release, so that the whole tap, press to click, lands on the plate.
    outside_ = host_.addChild(art::MenuArt::menuOutside());
    outsideTapped_ = outside_->listen(rt::MouseEvent::MOUSE_UP, [this](rt::Event&) { closeMenu(); });
    menu_ = userinterface::ApplicationMenu::create();
    host_.addChild(menu_);
    const auto refresh = [this] { menu_->dispatchEvent(events::AdvancedEvent(userinterface::ApplicationMenu::REFRESH_LANGUAGE)); };
    // Called once by hand, because the listener below hears only languages that arrive later.
    refresh();
    menuLanguage_ = utils::Translator::instance().listen(utils::Translator::TRANSLATOR_READY,
                                                         [refresh](rt::Event&) { refresh(); });
    placeMenu();
}

void AppMenus::closeMenu() {
    // Listeners go before the menu, as the language handler uses menu_ without a null check.
    menuLanguage_.reset();
    outsideTapped_.reset();
    if (!menu_)
        return;
    host_.removeChild(menu_);
    host_.removeChild(outside_);
    menu_.reset();
    outside_.reset();
}

// Just above the button, its left edges in line.
void AppMenus::placeMenu() {
    const rt::Point size = workspaceSize_();
    outside_->setWidth(size.x);
    outside_->setHeight(size.y);
    // With no button on the stage the plate is still sized, but the menu keeps its place.
    const auto button = menuButton_();
    if (!button || !button->stage())
        return;
    const rt::Rect bounds = button->getBounds(&host_);
    menu_->setX(bounds.x);
    // With the button's top at 600, the menu's lower edge lands at 592.
    menu_->setY(bounds.y - kMenuGap - art::MenuArt::kMenuHeight);
}

// ---- the pages

void AppMenus::showTitlePage() {
    closeMenu();
    closePages();
    titleHolder_ = rt::Sprite::create();
    titlePage_ = titleHolder_->addChild(titlepagepackage::TitlePage::create());
    titlePage_->updateState(utils::geom::GVector(1000));
    openPage(titleHolder_, titleTapped_);
    fit();
}

void AppMenus::showAboutPage() {
    closeMenu();
    closePages();
    aboutPage_ = userinterface::AboutPage::create();
    openPage(aboutPage_, aboutTapped_);
    // Runs after aboutPage_ is set, since fit() sizes only what is not null.
    fit();
}

void AppMenus::openPage(const rt::DisplayObjectPtr& page, rt::Listener& tapped) {
    host_.addChild(page);
    // The listener is stored in the caller's member, so that closePages() can drop it.
    tapped = page->listen(rt::MouseEvent::CLICK, [this](rt::Event&) { closePages(); });
}

void AppMenus::closePages() {
    titleTapped_.reset();
    aboutTapped_.reset();
    // The parent check leaves alone a page that is null or was already taken off the host.
    for (const rt::DisplayObjectPtr& page : {rt::DisplayObjectPtr(titleHolder_), rt::DisplayObjectPtr(aboutPage_)})
        if (page && page->parent() == &host_)
            host_.removeChild(page);
    titleHolder_.reset();
    titlePage_.reset();
    aboutPage_.reset();
}

} // namespace velmora
