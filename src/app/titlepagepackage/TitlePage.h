#pragma once

#include "app/utils/geom/GVector.h"
#include "runtime/core/Rect.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Subscriptions.h"

#include <memory>

namespace velmora::titlepagepackage {

// The how-to page: a veil "bg" with the card "content_cl" on it, whose texts follow the language
// files. A press on its tip "tip_cl" raises "toggle_menu" with bubbling set, without data.
class TitlePage : public rt::Sprite {
public:
    static std::shared_ptr<TitlePage> create();

    // Places the page one page width to the left (x = -width), stretches the veil to the size and
    // places the card at floor((width - card width) / 2), floor((height - card height) / 1.2).
    void setSize(const rt::Rect& rectangle);
    // The card's opacity becomes state.x / 1000.
    void updateState(const utils::geom::GVector& state);

protected:
    TitlePage() = default;

private:
    void build();

    // Last: listeners go before the state their handlers touch.
    rt::Subscriptions subscriptions_;
};

using TitlePagePtr = std::shared_ptr<TitlePage>;

} // namespace velmora::titlepagepackage
