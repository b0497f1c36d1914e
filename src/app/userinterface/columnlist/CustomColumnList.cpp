/*
 * Keeps items only for the rows near the visible height and reuses them by node id. A new list or
 * scroll position marks the view invalid and tells the stage; renderHandler redraws if it is still
 * invalid, while updateSize and destroy redraw at once. Each redraw raises stamp_, stamps the
 * items it places and destroys the others.
 */
#include "app/userinterface/columnlist/CustomColumnList.h"

#include "runtime/display/Stage.h"
#include "runtime/time/Clock.h"

#include <QRandomGenerator>
#include <cmath>

namespace velmora::userinterface::columnlist {

CustomColumnList::CustomColumnList(int columns, int itemWidth, int itemHeight, Scale scale)
    : columns_(columns > 0 ? columns : kColumns), item_width_(itemWidth > 0 ? itemWidth : kItemWidth),
      item_height_(itemHeight > 0 ? itemHeight : kItemHeight), scale_(std::move(scale)),
      created_ms_(rt::Clock::now()) {
    // A list filled before it has a stage is only marked invalid, so it is drawn here.
    listening_.on(*this, rt::Event::ADDED_TO_STAGE, [this](rt::Event&) { renderHandler(); });
}

CustomColumnList::~CustomColumnList() = default;

void CustomColumnList::updateList(StorageList entries) {
    entries_ = std::move(entries);
    content_height_ = static_cast<double>(entries_.size()) * item_height_;
    invalidate();
}

void CustomColumnList::setScrollProgress(double progress) {
    // Compared before the base class takes the new value, or the change could not be seen.
    const bool changed = progress != scrollProgress();
    CustomUIList::setScrollProgress(progress);
    if (changed)
        invalidate();
}

void CustomColumnList::updateSize(const rt::Rect& area) {
    CustomUIList::updateSize(area);
    redraw();
}

void CustomColumnList::destroy() {
    // Redrawing the emptied list destroys every item before the base class is torn down.
    updateList({});
    redraw();
    listening_.clear();
    CustomUIList::destroy();
    removeFromParent();
}

void CustomColumnList::invalidate() {
    valid_ = false;
    if (rt::Stage* stage = this->stage())
        stage->invalidate();
}

void CustomColumnList::renderHandler() {
    if (valid_)
        return;
    valid_ = true;
    redraw();
}

void CustomColumnList::redraw() {
    ++stamp_;
    const double top = container()->y();
    const int count = static_cast<int>(entries_.size());
    // With the container at y -250, offset() at 0 and rows 100 high, the first row is 2, still
    // partly in view; in two columns that is index 4. max guards against a list pulled below its
    // top.
    const int first = std::max(0, columns_ * static_cast<int>(std::floor(-(top + offset()) / item_height_)));
    for (int i = first; i < count; ++i) {
        if (item_height_ * std::floor(i / columns_) >= -top + stageSize().height)
            break;
        place(i);
    }
    for (auto it = items_.begin(); it != items_.end();) {
        if (it->second->updateStamp == static_cast<double>(stamp_)) {
            ++it;
            continue;
        }
        it->second->destroy(false);
        it = items_.erase(it);
    }
    refreshProgress();
}

void CustomColumnList::place(int index) {
    const ColumnListItemPtr item = itemFor(entries_[static_cast<std::size_t>(index)]);
    if (!item)
        return;
    const double row = item_height_ * std::floor(index / columns_);
    item->setPosition(-snap(item_width_ / 2.0), snap(row));
    // The height takes up what snapping removed, so rows leave no gap. At scale 1.5, a row at 75
    // snaps to 74.67 and a height of 75 grows to 75.33, ending at 150.
    item->setHeight(item_height_ + (row - snap(row)));
    item->setIndex(index);
    item->setAlignment(index % columns_ - columns_ / 2.0);
    const double age = static_cast<double>(rt::Clock::now() - created_ms_) / 1000;
    // Later columns wait longer, with a random part below one step. As the list ages the delay
    // falls to 0 or less, so items placed later by scrolling do not fade in.
    item->hideAndShow((index % columns_ + QRandomGenerator::global()->generateDouble()) * kFadeStep - age);
}

ColumnListItemPtr CustomColumnList::itemFor(const StoragePtr& node) {
    const QString id = node ? node->getUID() : QString();
    if (id.isEmpty())
        return nullptr;
    // Entries with the same id share one item, which takes the last position placed. show runs
    // only when the item is made, not when a later list brings the same id.
    ColumnListItemPtr& item = items_[id];
    if (!item) {
        item = constructItem(node);
        container()->addChild(item);
        item->show(node, true);
    }
    item->updateStamp = static_cast<double>(stamp_);
    return item;
}

double CustomColumnList::snap(double value) const {
    // A missing scale function or a scale of 0 or less counts as 1, which also avoids dividing by
    // zero.
    const double asked = scale_ ? scale_() : 1;
    const double scale = asked > 0 ? asked : 1;
    return std::floor(value * scale) / scale;
}

} // namespace velmora::userinterface::columnlist
