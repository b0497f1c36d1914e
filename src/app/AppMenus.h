#pragma once

#include "app/titlepagepackage/TitlePage.h"
#include "app/userinterface/AboutPage.h"
#include "app/userinterface/ApplicationMenu.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/events/Listener.h"
#include "runtime/events/Subscriptions.h"

#include <functional>
#include <memory>

namespace velmora {

// The application menu and the pages it opens, on top of the controller's interface. The menu
// button and the title page's tip toggle the menu; its items open the language dialog, the title
// page and the about page, and close the menu. A tap outside the open menu closes it and reaches
// nothing under it, nor does a tap anywhere on a page, which closes that page. The title page
// is shown by itself once: at the first start on a device.
class AppMenus {
public:
    static inline const QString kTitlePageSeen = QStringLiteral("title_page_seen");
    static constexpr double kMenuGap = 8;

    // host holds the menu and the pages and hears their requests; it must outlive this. The
    // workspace size (in host units) is asked for at every opening; menuButton is the button the
    // menu opens above.
    AppMenus(rt::DisplayObjectContainer& host, std::function<rt::Point()> workspaceSize,
             std::function<rt::DisplayObjectPtr()> menuButton);

    // Shows the title page unless it was shown at an earlier start, and remembers that it was.
    void showTitlePageOnce();
    // Lays the open menu and pages out again for a new workspace size.
    void fit();

    // The open menu and pages, null when closed.
    const userinterface::ApplicationMenuPtr& menu() const { return menu_; }
    const titlepagepackage::TitlePagePtr& titlePage() const { return titlePage_; }
    const userinterface::AboutPagePtr& aboutPage() const { return aboutPage_; }

private:
    void toggleMenu();
    void openMenu();
    void closeMenu();
    void placeMenu();
    void showTitlePage();
    void showAboutPage();
    void closePages();
    // Adds page on top of the host; a tap on it closes it.
    void openPage(const rt::DisplayObjectPtr& page, rt::Listener& tapped);

    rt::DisplayObjectContainer& host_;
    std::function<rt::Point()> workspaceSize_;
    std::function<rt::DisplayObjectPtr()> menuButton_;
    userinterface::ApplicationMenuPtr menu_;
    // Under the open menu, across the workspace.
    rt::SpritePtr outside_;
    // The title page stands one page width to the left of its holder, which is put one page width
    // to the right.
    rt::SpritePtr titleHolder_;
    titlepagepackage::TitlePagePtr titlePage_;
    userinterface::AboutPagePtr aboutPage_;
    // Last: listeners go before the state their handlers touch.
    rt::Listener menuLanguage_;
    rt::Listener outsideTapped_;
    rt::Listener titleTapped_;
    rt::Listener aboutTapped_;
    rt::Subscriptions subscriptions_;
};

} // namespace velmora
