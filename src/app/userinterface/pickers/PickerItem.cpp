/*
 * Builds a picker row from its art and fills it in two steps: show() takes the node and writes its
 * translated name, then setIndex() picks the background frame and looks up the thumbnail once.
 * Both parts of setIndex() read the node, so show() has to come first. Art without a matching
 * child leaves that pointer null, and the row does without it.
 */
#include "app/userinterface/pickers/PickerItem.h"

#include "app/utils/PictureResources.h"
#include "app/utils/Translator.h"
#include "art/PickerArt.h"

namespace velmora::userinterface::pickers {

PickerItem::PickerItem(ActiveChoice active) : active_(std::move(active)) {
    const rt::SpritePtr art = art::PickerArt::row();
    bg_ = std::dynamic_pointer_cast<rt::Clip>(art->getChildByName(QStringLiteral("bg")));
    title_ = std::dynamic_pointer_cast<rt::TextField>(art->getChildByName(QStringLiteral("title_cl")));
    addChild(art);
}

PickerItem::~PickerItem() = default;

void PickerItem::show(StoragePtr node, bool animate) {
    ColumnListItem::show(std::move(node), animate);
    // The parameter was moved from above, so the node is read back through the base class.
    if (title_ && this->node())
        title_->setText(utils::Translator::instance().translate(
            this->node()->getStorageAsString(QStringLiteral("name"))));
}

void PickerItem::setIndex(int index) {
    if (index != this->index()) {
        ColumnListItem::setIndex(index);
        // Scripts and tests reach a row by its place in the list.
        setName(QStringLiteral("row_%1").arg(index));
        // The active mark wins over the stripes: index 4 gives frame 1, index 5 frame 2, an active
        // row frame 3.
        const int frame = isActive(node()) ? kActiveFrame : index % 2 == 0 ? kEvenFrame : kOddFrame;
        if (bg_)
            bg_->gotoAndStop(frame);
    }
    if (!thumbnail_requested_)
        requestThumbnail();
}

bool PickerItem::isActive(const StoragePtr& node) const {
    return node && active_ && active_() == node;
}

void PickerItem::requestThumbnail() {
    // Set before the lookup, so a row without a picture does not ask again.
    thumbnail_requested_ = true;
    const StoragePtr url = node() ? node()->getStorageByPath(QStringLiteral("thumbnail.url")) : nullptr;
    const auto picture = url ? utils::PictureResources::get(url->toString()) : nullptr;
    if (!picture)
        return;
    thumbnail_ = rt::Bitmap::create(picture, true);
    addChild(thumbnail_);
}

void PickerItem::destroy(bool animate) {
    if (thumbnail_) {
        thumbnail_->removeFromParent();
        thumbnail_.reset();
    }
    ColumnListItem::destroy(animate);
}

} // namespace velmora::userinterface::pickers
