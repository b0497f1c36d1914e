/*
 * Builds the application menu, the share menu and the title page as plain display trees, without a
 * host, and checks how they lay out their pieces and what they report. Input is given by
 * dispatching events straight at a piece or by calling a setter, and the result is read back from
 * positions, parents, opacity or a listener on a common parent. The tests share one fixture, which
 * resets the translator on both sides so that no language state passes between them.
 */
#include "app/events/AdvancedEvent.h"
#include "app/events/EventNames.h"
#include "app/titlepagepackage/TitlePage.h"
#include "app/userinterface/ApplicationMenu.h"
#include "app/userinterface/ShareMenu.h"
#include "app/utils/Translator.h"
#include "runtime/display/NodePath.h"
#include "runtime/display/Shape.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/text/TextField.h"

#include <gtest/gtest.h>

namespace velmora::userinterface {
namespace {

struct Menus : ::testing::Test {
    Menus() { utils::Translator::resetInstance(); }
    ~Menus() override { utils::Translator::resetInstance(); }
};

TEST_F(Menus, LabelsOf40And80And60GiveABackground100AndACaption87Wide) {
    const auto menu = ApplicationMenu::create();
    const double widths[] = {40, 80, 60};
    for (int id = 1; id <= 3; ++id) {
        const auto label = std::dynamic_pointer_cast<rt::TextField>(menu->item(id));
        ASSERT_NE(label, nullptr) << id;
        // A field that sizes itself to its text would not keep a given width, so that is switched
        // off first.
        label->setAutoSize(rt::TextFieldAutoSize::None);
        label->setWidth(widths[id - 1]);
    }
    // The widths changed after the menu was built, so this event is what makes it measure its
    // labels again. The widest label, 80, is neither first nor last; the background comes out 20
    // wider than it.
    menu->dispatchEvent(events::AdvancedEvent(ApplicationMenu::REFRESH_LANGUAGE));
    EXPECT_DOUBLE_EQ(menu->item(4)->width(), 100);
    EXPECT_DOUBLE_EQ(rt::NodePath::find(*menu, QStringLiteral("caption_cl.c"))->width(), 87);
}

TEST_F(Menus, TheItemMapNamesTheLabelsAndTheBackground) {
    const auto menu = ApplicationMenu::create();
    const char* names[] = {"c1", "c2", "c3", "bg_cl"};
    for (int id = 1; id <= 4; ++id)
        EXPECT_EQ(menu->item(id)->name(), QString::fromLatin1(names[id - 1])) << id;
    // Ids run from 1 to 4; the ids just outside give null.
    EXPECT_EQ(menu->item(0), nullptr);
    EXPECT_EQ(menu->item(5), nullptr);
}

TEST_F(Menus, SetContainerMovesAnItemToTheOriginOfTheContainersC) {
    const auto menu = ApplicationMenu::create();
    const auto container = rt::Sprite::create();
    const auto slot = container->addChild(rt::Sprite::create());
    slot->setName(QStringLiteral("c"));
    const auto label = menu->item(2);
    menu->setContainer(*container, 2);
    EXPECT_EQ(label->parent(), slot.get());
    EXPECT_EQ(label->x(), 0);
    EXPECT_EQ(label->y(), 0);
    // No item has the id 7, so this call must pass without effect.
    menu->setContainer(*container, 7);
    const auto bare = rt::Sprite::create();
    // Item 1 is used here because item 2 has already left the menu.
    menu->setContainer(*bare, 1);
    EXPECT_EQ(menu->item(1)->parent(), menu.get()) << "a container without c takes nothing";
}

// A press on each piece raises its request, bubbling, without data.
TEST_F(Menus, PressesRaiseTheirRequests) {
    // The common parent lets one listener hear a request bubbling up from any of the three.
    const auto root = rt::Sprite::create();
    const auto menu = root->addChild(ApplicationMenu::create());
    const auto share = root->addChild(ShareMenu::create(rt::Shape::create()));
    const auto page = root->addChild(titlepagepackage::TitlePage::create());
    struct Case {
        rt::DisplayObjectPtr pressed;
        QString request;
    };
    const Case cases[] = {
        {menu->getChildByName(QStringLiteral("row_1")), events::EventNames::SHOW_LANGUAGE_DIALOG},
        {menu->getChildByName(QStringLiteral("row_2")), events::EventNames::SHOW_TITLE_PAGE},
        {menu->getChildByName(QStringLiteral("row_3")), events::EventNames::SHOW_ABOUT_PAGE},
        {share, events::EventNames::TOGGLE_SHARE},
        {rt::NodePath::findDescendant(*page, QStringLiteral("tip_cl")), events::EventNames::TOGGLE_MENU},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.pressed, nullptr) << c.request.toStdString();
        int heard = 0;
        // The handle is declared after the counter, so it is destroyed before the variable its
        // lambda refers to.
        const auto listener = root->listen(c.request, [&heard](rt::Event& e) {
            ++heard;
            const auto* advanced = e.as<events::AdvancedEvent>();
            EXPECT_TRUE(advanced && advanced->data().isNone());
        });
        rt::MouseEvent click(rt::MouseEvent::CLICK);
        c.pressed->dispatchEvent(click);
        EXPECT_EQ(heard, 1) << c.request.toStdString();
    }
    EXPECT_TRUE(share->buttonMode());
}

TEST_F(Menus, TheTitlePageStandsOnePageLeftWithItsCardPlacedAndFadedByTheState) {
    const auto page = titlepagepackage::TitlePage::create();
    page->setSize({0, 0, 480, 800});
    EXPECT_EQ(page->x(), -480);
    const auto bg = page->getChildByName(QStringLiteral("bg"));
    EXPECT_DOUBLE_EQ(bg->width(), 480);
    EXPECT_DOUBLE_EQ(bg->height(), 800);
    const auto content = page->getChildByName(QStringLiteral("content_cl"));
    EXPECT_EQ(content->x(), std::floor((480 - content->width()) / 2));
    // Dividing by 1.2 instead of 2 sets the card below the middle: a card 320 high would leave 480
    // free and stand at 400, not at 240.
    EXPECT_EQ(content->y(), std::floor((800 - content->height()) / 1.2));
    page->updateState(utils::geom::GVector(250));
    EXPECT_DOUBLE_EQ(content->alpha(), 0.25);
}

} // namespace
} // namespace velmora::userinterface
