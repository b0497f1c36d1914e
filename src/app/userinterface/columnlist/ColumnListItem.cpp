/*
 * Makes a clickable row whose opacity can be animated. Its owner hands it a node with show, places
 * it and may call hideAndShow, which passes the row to the tweener; the tweener drives the opacity
 * by name through the numeric property pair, which ends in setVisibility. A click sends the
 * current node up the display tree.
 */
#include "app/userinterface/columnlist/ColumnListItem.h"

#include "app/events/AdvancedEvent.h"
#include "app/userinterface/CustomUIList.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/time/Tweener.h"

namespace velmora::userinterface::columnlist {

namespace {
const QString kVisibility = QStringLiteral("visibility");
}

ColumnListItem::ColumnListItem() {
    setButtonMode(true);
    setUseHandCursor(true);
    subscriptions_.on(*this, rt::MouseEvent::CLICK, this, &ColumnListItem::onClick);
}

ColumnListItem::~ColumnListItem() = default;

void ColumnListItem::show(StoragePtr node, bool) {
    node_ = std::move(node);
}

void ColumnListItem::setPosition(double x, double y) {
    home_ = {x, y};
    setX(x);
    setY(y);
}

void ColumnListItem::setVisibility(double visibility) {
    visibility_ = visibility;
    setAlpha(visibility);
    setVisible(visibility >= kHiddenBelow);
}

void ColumnListItem::hideAndShow(double delay) {
    // A delay of zero or less leaves the row as it stands, so a fade already running goes on.
    if (delay <= 0)
        return;
    setVisibility(0);
    fade_ = rt::Tweener::addTween(std::static_pointer_cast<ColumnListItem>(shared_from_this()),
                                  {.properties = {{kVisibility, 1}}, .time = kFadeSeconds, .delay = delay});
}

void ColumnListItem::destroy(bool) {
    // The fade is dropped first so that it cannot overwrite the full visibility set on the next
    // line.
    fade_ = {};
    setVisibility(1);
    node_.reset();
    removeFromParent();
}

void ColumnListItem::onClick(rt::Event&) {
    dispatchEvent(events::AdvancedEvent(CustomUIList::ITEM_CLICK, rt::Value::ref(node_), true));
}

std::optional<double> ColumnListItem::numericProperty(const QString& name) const {
    return name == kVisibility ? std::optional(visibility_) : Sprite::numericProperty(name);
}

bool ColumnListItem::setNumericProperty(const QString& name, double value) {
    if (name != kVisibility)
        return Sprite::setNumericProperty(name, value);
    setVisibility(value);
    return true;
}

} // namespace velmora::userinterface::columnlist
