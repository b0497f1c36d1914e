#pragma once

#include "runtime/display/Sprite.h"
#include "runtime/events/Subscriptions.h"

namespace velmora::userinterface {

// The group of the size and intensity sliders on the bottom toolbar ("size_el_cl", "alpha_el_cl").
// The sliders' "scroll_start" and "scroll_complete" stop here and go no further up the tree.
class SizeAlpha : public rt::Sprite {
public:
    static inline const QString SCROLL_START = QStringLiteral("scroll_start");
    static inline const QString SCROLL_COMPLETE = QStringLiteral("scroll_complete");

    static std::shared_ptr<SizeAlpha> create();

protected:
    SizeAlpha() = default;

private:
    void build();

    rt::Subscriptions subscriptions_;
};

using SizeAlphaPtr = std::shared_ptr<SizeAlpha>;

} // namespace velmora::userinterface
