/*
 * Lays the library's cards out in columns inside the scrolled container and reports taps by card
 * number. build() makes every card anew from the stored items and the list's width, so it runs
 * after new items and after a change of width. It ends by recording the content's height, which
 * containerHeight() hands to the scrolling base.
 */
#include "app/userinterface/LibraryGrid.h"

#include "app/events/AdvancedEvent.h"
#include "art/LibraryArt.h"
#include "runtime/display/NodePath.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/render/Raster.h"
#include "runtime/text/TextField.h"

#include <algorithm>
#include <cmath>

namespace velmora::userinterface {

using art::LibraryArt;

namespace {

// A card's picture keeps the painting's proportions; without a picture, a portrait one.
double aspectOf(const std::vector<LibraryGrid::Item>& items) {
    // The first picture with a width sets the shape for all cards, so the rows stay even; 300 by
    // 400 gives 1.33.
    for (const auto& item : items)
        if (item.thumbnail && item.thumbnail->width() > 0)
            return double(item.thumbnail->height()) / item.thumbnail->width();
    return 1.5;
}

} // namespace

std::shared_ptr<LibraryGrid> LibraryGrid::create() {
    return std::shared_ptr<LibraryGrid>(new LibraryGrid());
}

void LibraryGrid::setItems(std::vector<Item> items) {
    items_ = std::move(items);
    build();
}

void LibraryGrid::updateSize(const rt::Rect& area) {
    // Compared before the base takes over the new area. A change of height alone moves no card, so
    // it needs no rebuild.
    const bool resized = area.width != stageSize().width;
    CustomUIList::updateSize(area);
    if (resized)
        build();
}

void LibraryGrid::select(int index) {
    for (int i = 0; i < container()->numChildren(); ++i)
        if (const auto ring =
                rt::NodePath::findDescendant(*container()->getChildAt(i), QStringLiteral("ring")))
            ring->setVisible(i == index);
}

double LibraryGrid::containerHeight() const {
    return std::max(height_, windowHeight());
}

void LibraryGrid::build() {
    container()->removeChildren();
    const double width = stageSize().width;
    const double gap = LibraryArt::kGap;
    // With a gap of 20, a width of 1020 gives 1000 / 250 = 4 columns and cards of (1020 - 100) / 4
    // = 230. Narrow screens still get two columns, with cards below kCardWidth.
    columns_ = std::max(2, int((width - gap) / (kCardWidth + gap)));
    const double cardWidth = std::floor((width - gap * (columns_ + 1)) / columns_);
    const double pictureHeight = std::floor((cardWidth - 2 * LibraryArt::kCardInset) * aspectOf(items_));
    const double cardHeight = pictureHeight + 2 * LibraryArt::kCardInset + LibraryArt::kCaptionHeight;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto card = container()->addChild(LibraryArt::card(items_[i].thumbnail, cardWidth, pictureHeight));
        card->setName(QStringLiteral("painting_%1").arg(i));
        if (const auto caption =
                std::dynamic_pointer_cast<rt::TextField>(card->getChildByName(QStringLiteral("c"))))
            caption->setText(items_[i].caption);
        card->setX(gap + double(i % columns_) * (cardWidth + gap));
        card->setY(double(i / columns_) * (cardHeight + gap));
        const std::weak_ptr<rt::DisplayObject> weak = card;
        // The number i is fixed in the listener, which holds because new items always bring new
        // cards.
        card->addEventListener(rt::MouseEvent::CLICK, [weak, i](rt::Event&) {
            if (const auto pressed = weak.lock())
                pressed->dispatchEvent(events::AdvancedEvent(ITEM_CLICK, double(i), true));
        });
    }
    // Rounds up: 7 cards in 3 columns make 9 / 3 = 3 rows. No gap follows the last row, and an
    // empty grid has height 0 instead of a negative one.
    const std::size_t rows = (items_.size() + columns_ - 1) / columns_;
    height_ = rows == 0 ? 0 : double(rows) * (cardHeight + gap) - gap;
    refreshProgress();
}

} // namespace velmora::userinterface
