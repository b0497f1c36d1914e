/*
 * Wraps art as a scroll thumb, under the name by which ScrollBar::init looks it up. The art must
 * be added before the size is read from its height.
 */
#include "app/userinterface/customscrollbar/Bar.h"

#include <algorithm>

namespace velmora::userinterface::customscrollbar {

std::shared_ptr<Bar> Bar::create(rt::DisplayObjectPtr art) {
    std::shared_ptr<Bar> bar(new Bar());
    bar->adopt(std::move(art));
    bar->setSize(bar->height());
    return bar;
}

void Bar::adopt(rt::DisplayObjectPtr art) {
    setName(QStringLiteral("sb_element_bar_cl"));
    setMouseChildren(false);
    if (art)
        addChild(std::move(art));
}

void Bar::setSize(double size) {
    size_ = std::max(size, kMinSize);
    // A thumb without height is not stretched, but its size is still recorded.
    if (height() > 0)
        setHeight(size_);
}

} // namespace velmora::userinterface::customscrollbar
