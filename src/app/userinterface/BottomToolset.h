#pragma once

#include "app/optionspackage/elements/PaletteElement.h"
#include "app/userinterface/SizeAlpha.h"
#include "app/userinterface/Toolset.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Subscriptions.h"

namespace velmora {
class IVelmora;
}

namespace velmora::userinterface {

// The toolbar along the bottom edge: the row of tool buttons with a marker under the active tool,
// the palette, the size and intensity group, the playback panel and the buttons that open the
// options and hide the tools. Its origin stands 84 units above the workspace's foot; the band
// reaches 7 units above that, the tool row and the palette float over the canvas and slide down
// behind the band when the tools are hidden.
class BottomToolset : public rt::Sprite {
public:
    // The toolbar's origin above the workspace's foot.
    static constexpr double kRise = 84;
    static constexpr double kToolRowY = -83;
    static constexpr double kToolRowTravel = 250;
    static constexpr double kPaletteY = -91;
    static constexpr double kPaletteTravel = 100;
    // The palette's right edge from the toolbar's.
    static constexpr double kPaletteInset = 10;
    // Above this offset the palette and the tool row are hidden.
    static constexpr double kHiddenAbove = 0.95;

    // Builds the toolbar for owner, which must outlive it.
    static std::shared_ptr<BottomToolset> create(IVelmora& owner);

    // 0 shows the palette and tool row, 1 slides them away; the rest stays.
    void setOffset(double value);
    // Lays the toolbar out for a workspace w units wide.
    void updateSize(double w);
    // true hides the floating palette and sliders, so that an open picker or a field being edited
    // shows whole; false brings them back.
    void setPanelsAside(bool aside);
    // The top of the floating tool row, palette and sliders, in the toolbar's units, shown or not:
    // what floats over the canvas above the band starts there.
    double floatingTop() const;
    bool panelsAside() const { return panelsAside_; }

    const ToolsetPtr& toolset() const { return toolset_; }
    const optionspackage::elements::PaletteElementPtr& palette() const { return palette_; }
    const SizeAlphaPtr& sizeAlpha() const { return sizeAlpha_; }
    const rt::DisplayObjectPtr& marker() const { return marker_; }
    const rt::BitmapPtr& background() const { return band_; }
    // The button opening the application menu, standing right of the size and intensity sliders.
    const rt::DisplayObjectPtr& menuButton() const { return menuButton_; }

protected:
    explicit BottomToolset(IVelmora& owner) : owner_(owner) {}

private:
    void build();
    void addBandButton(const char* name, art::Icons::Kind symbol, double dx, const QString& request);
    void onToolUpdate();
    void tileBackground(double width);

    IVelmora& owner_;
    ToolsetPtr toolset_;
    optionspackage::elements::PaletteElementPtr palette_;
    rt::BitmapPtr band_;
    std::shared_ptr<rt::Raster> bandTile_;
    rt::DisplayObjectPtr marker_;
    rt::DisplayObjectPtr frame_;
    SizeAlphaPtr sizeAlpha_;
    rt::DisplayObjectPtr toolsButton_;
    double offset_ = 0;
    bool panelsAside_ = false;
    rt::DisplayObjectPtr menuButton_;
    // Last: listeners go before the state their handlers touch.
    rt::Subscriptions subscriptions_;
};

using BottomToolsetPtr = std::shared_ptr<BottomToolset>;

} // namespace velmora::userinterface
