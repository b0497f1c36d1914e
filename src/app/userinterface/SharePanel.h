#pragma once

#include "art/Icons.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Listener.h"
#include "runtime/events/Subscriptions.h"

namespace velmora {
class IVelmora;
}

namespace velmora::userinterface {

// The share panel that share mode brings in: a card with "btn_publish", which raises
// "share_masterpiece" with a new record, and "btn_save_file", which raises "save_velmora"; both
// bubble. It stands centred near the top of the owner's screen and fades with share mode.
class SharePanel : public rt::Sprite {
public:
    static constexpr double kWidth = 320;
    static constexpr double kHeight = 216;
    static constexpr double kTop = 170;

    static std::shared_ptr<SharePanel> create(IVelmora& owner);

    // 0 hidden (and taking no presses) to 1 fully shown, as share mode moves.
    void setOpenness(double openness);

private:
    explicit SharePanel(IVelmora& owner) : owner_(owner) {}
    void build();
    void addTile(const QString& name, art::Icons::Kind symbol, const char* key, double x, const QString& request);
    void layout();

    IVelmora& owner_;
    rt::Listener resize_;
    // Last: listeners go before the state their handlers touch.
    rt::Subscriptions subscriptions_;
};

using SharePanelPtr = std::shared_ptr<SharePanel>;

} // namespace velmora::userinterface
