/*
 * Builds the how-to page from prepared art, ties its text fields to translation keys and turns a
 * click on the tip into a menu event. The page is built once by create(); setSize() then lays it
 * out and updateState() fades the card. Both look their parts up by name, so they rely on the
 * names in the art.
 */
#include "app/titlepagepackage/TitlePage.h"

#include "app/events/AdvancedEvent.h"
#include "app/events/EventNames.h"
#include "app/utils/Translator.h"
#include "art/MenuArt.h"
#include "runtime/display/NodePath.h"
#include "runtime/events/MouseEvent.h"

#include <cmath>
#include <utility>

namespace velmora::titlepagepackage {

namespace {

constexpr std::pair<const char*, const char*> kTexts[] = {
    {"title_c", "titlepage.title"}, {"step1_c", "titlepage.step1"}, {"step2_c", "titlepage.step2"},
    {"step3_c", "titlepage.step3"}, {"start_c", "titlepage.start"}, {"tip_c", "titlepage.tip"},
};

} // namespace

std::shared_ptr<TitlePage> TitlePage::create() {
    std::shared_ptr<TitlePage> page(new TitlePage());
    page->build();
    return page;
}

void TitlePage::build() {
    setName(QStringLiteral("title_page"));
    art::MenuArt::buildTitlePage(*this);
    utils::Translator& translator = utils::Translator::instance();
    for (const auto& [field, key] : kTexts)
        if (const auto text = rt::NodePath::findDescendant(*this, QString::fromLatin1(field)))
            translator.subscribe(text, QString::fromLatin1(key));
    const auto tip = rt::NodePath::findDescendant(*this, QStringLiteral("tip_cl"));
    // The handler holds the tip weakly, so the subscription does not keep it alive.
    const std::weak_ptr<rt::DisplayObject> weak = tip;
    subscriptions_.on(*tip, rt::MouseEvent::CLICK, [weak](rt::Event&) {
        if (const auto pressed = weak.lock())
            pressed->dispatchEvent(events::AdvancedEvent(events::EventNames::TOGGLE_MENU, {}, true));
    });
}

void TitlePage::setSize(const rt::Rect& rectangle) {
    setX(-rectangle.width);
    const auto bg = getChildByName(QStringLiteral("bg"));
    bg->setWidth(rectangle.width);
    bg->setHeight(rectangle.height);
    const auto content = getChildByName(QStringLiteral("content_cl"));
    content->setX(std::floor((rectangle.width - content->width()) / 2));
    // Dividing by 1.2 leaves five sixths of the spare height above the card: a 200-high card on an
    // 800-high page gets y = 500, with 100 below it.
    content->setY(std::floor((rectangle.height - content->height()) / 1.2));
}

void TitlePage::updateState(const utils::geom::GVector& state) {
    getChildByName(QStringLiteral("content_cl"))->setAlpha(state.x / 1000);
}

} // namespace velmora::titlepagepackage
