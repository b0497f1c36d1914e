#pragma once

#include "art/Icons.h"
#include "art/ToolbarArt.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Subscriptions.h"

#include <QString>
#include <optional>

namespace velmora {
class IVelmora;
}

namespace velmora::userinterface {

// The row of tool buttons on the bottom toolbar (the material button stands between the brush and
// the text), 329 units wide and centred on the workspace. A
// press hops the button, selects its tool through the controller and pulses the button.
class Toolset : public rt::Sprite {
public:
    static constexpr double kRowWidth = 329;
    // The buttons' rest y inside the row.
    static constexpr double kButtonY = 34;

    struct Button {
        const char* name;
        const char* toolId;
        // The marker's x under this tool, from the row's x.
        double markerOffset;
        double pulse;
        art::Icons::Kind symbol;
        double chip = art::ToolbarArt::kToolChip;
    };
    static const Button kButtons[7];

    // Builds the row for owner, which must outlive it.
    static std::shared_ptr<Toolset> create(IVelmora& owner);

    // Centres the row on a workspace w units wide.
    void updateSize(double w);
    // The marker offset under the tool, or nothing for a tool without a button.
    static std::optional<double> markerOffset(const QString& toolId);

protected:
    explicit Toolset(IVelmora& owner) : owner_(owner) {}

private:
    void build();
    void press(const rt::DisplayObjectPtr& button, const Button& entry);

    IVelmora& owner_;
    // Last: listeners go before the state their handlers touch.
    rt::Subscriptions subscriptions_;
};

using ToolsetPtr = std::shared_ptr<Toolset>;

} // namespace velmora::userinterface
