/*
 * Assembles the bottom toolbar and keeps it laid out for a width, a slide offset and the active
 * tool. build() stacks the children back to front and subscribes to the owner's tool updates;
 * updateSize() then places them, reading later positions from earlier ones, so its order matters.
 * setOffset() decides the palette's visibility from both the slide and the panels-aside flag,
 * which is why setPanelsAside() runs it again. Presses on the band's buttons leave as bubbling
 * requests for a listener further up.
 */
#include "app/userinterface/BottomToolset.h"

#include "app/IVelmora.h"
#include "app/events/AdvancedEvent.h"
#include "app/events/EventNames.h"
#include "app/interfaceelements/timemachinebox/TimeMachineBox.h"
#include "app/tools/ToolClass.h"
#include "app/utils/SaturationController.h"
#include "app/utils/Tiling.h"
#include "art/ToolbarArt.h"
#include "runtime/events/MouseEvent.h"

#include <algorithm>
#include <cmath>

namespace velmora::userinterface {

using art::ToolbarArt;
using interfaceelements::timemachinebox::TimeMachineBox;

namespace {

// The marker stands in the band, just below the canvas, under its tool.
constexpr double kMarkerY = 0;
constexpr double kButtonInset = 28;
const rt::Rect kPanelAtStart{85, 42, 318, 7};
constexpr double kPanelWidth = 318;
constexpr double kPanelHeight = 7;
// The menu chip's middle: right of the sliders, level with their feet, clear of the canvas's edges
// where strokes begin.
constexpr double kMenuChipX = 140;
constexpr double kMenuChipY = -108;

// Returns the node it was given, with its own type, so that naming fits inside an addChild call.
template <class Node> std::shared_ptr<Node> named(std::shared_ptr<Node> node, const char* name) {
    node->setName(QString::fromLatin1(name));
    return node;
}

} // namespace

std::shared_ptr<BottomToolset> BottomToolset::create(IVelmora& owner) {
    std::shared_ptr<BottomToolset> toolbar(new BottomToolset(owner));
    toolbar->build();
    return toolbar;
}

// From the bottom up: the tool row, which slides behind the band, the band, then what stands on it.
void BottomToolset::build() {
    setName(QStringLiteral("bottom_toolset"));
    toolset_ = addChild(Toolset::create(owner_));
    toolset_->setY(kToolRowY);
    palette_ = addChild(optionspackage::elements::PaletteElement::create());
    palette_->setY(kPaletteY);
    bandTile_ = ToolbarArt::bandTile();
    band_ = addChild(rt::Bitmap::create(bandTile_));
    band_->setY(ToolbarArt::kBandTop);
    marker_ = addChild(named(ToolbarArt::marker(), "selection_marker_cl"));
    marker_->setY(kMarkerY);
    frame_ = addChild(named(ToolbarArt::playbackFrame(), "tm_bg_cl"));
    frame_->setY(ToolbarArt::kBandMiddle - ToolbarArt::kFrameHeight / 2);
    sizeAlpha_ = addChild(SizeAlpha::create());
    addBandButton("options_btn", art::Icons::Kind::Options, kButtonInset, events::EventNames::TOGGLE_OPTIONS);
    addBandButton("tools_btn", art::Icons::Kind::Tools, -kButtonInset, events::EventNames::TOGGLE_TOOLS);
    toolsButton_ = getChildByName(QStringLiteral("tools_btn"));
    addBandButton("btn_menu", art::Icons::Kind::More, kMenuChipX, events::EventNames::TOGGLE_MENU);
    menuButton_ = getChildByName(QStringLiteral("btn_menu"));
    // The chip's middle lies kBandMiddle below its node's y, so that much is taken off to bring
    // the middle to kMenuChipY.
    menuButton_->setY(kMenuChipY - ToolbarArt::kBandMiddle);
    const auto& panel = addChild(TimeMachineBox::instance());
    panel->setSize(kPanelAtStart);
    subscriptions_.on(owner_.events(), IVelmora::TOOL_UPDATE, [this](rt::Event&) { onToolUpdate(); });
    // A tool may already be active before the first update arrives, so the sliders and marker are
    // set once here.
    onToolUpdate();
}

void BottomToolset::addBandButton(const char* name, art::Icons::Kind symbol, double dx,
                                  const QString& request) {
    auto button = addChild(named(ToolbarArt::bandButton(symbol, dx), name));
    // The listener sits on the button itself; a strong pointer in it would keep the button alive
    // through its own listener.
    const std::weak_ptr<rt::DisplayObject> weak = button;
    subscriptions_.on(*button, rt::MouseEvent::CLICK, [weak, request](rt::Event&) {
        const auto pressed = weak.lock();
        if (!pressed)
            return;
        pressed->dispatchEvent(events::AdvancedEvent(request, {}, true));
        utils::SaturationController::create(pressed);
    });
}

// The value must not be negative, because of the square root, which makes the tool row leave
// quickly at first: at 0.25 it has gone half its way, to -83 + 250 x 0.5 = 42, with alpha 0.75.
// The palette moves evenly, and its own height is added to its travel so that a tall one clears
// the band too.
void BottomToolset::setOffset(double value) {
    offset_ = value;
    toolset_->setVisible(value <= kHiddenAbove);
    toolset_->setAlpha(1 - value);
    toolset_->setY(kToolRowY + kToolRowTravel * std::sqrt(value));
    marker_->setAlpha(1 - value);
    palette_->setVisible(value <= kHiddenAbove && !panelsAside_);
    palette_->setAlpha(1 - value);
    palette_->setY(kPaletteY + (kPaletteTravel + palette_->height()) * value);
}

double BottomToolset::floatingTop() const {
    // The resting positions are used, not the current y, so a slide in progress does not change
    // the answer. The palette reaches up from its y by its height: 90 units high, it starts at
    // -181. The smallest y is the highest point.
    const double tops[] = {kToolRowY, kPaletteY - palette_->height(), sizeAlpha_->getBounds(this).y};
    return *std::min_element(std::begin(tops), std::end(tops));
}

void BottomToolset::setPanelsAside(bool aside) {
    panelsAside_ = aside;
    sizeAlpha_->setVisible(!aside);
    // Applying the stored offset again works out the palette's visibility, so a palette that was
    // slid away stays hidden when the panels come back.
    setOffset(offset_);
}

void BottomToolset::updateSize(double w) {
    const double width = w + 2;
    palette_->setX(width - kPaletteInset);
    sizeAlpha_->setX(width / 2);
    sizeAlpha_->updateSize(width);
    // Measured only after the sliders have been placed and sized, since the palette gets the room
    // left beside them. With the palette's right edge at 1014 and the sliders ending at 600, that
    // is 1014 - 600 - 10 = 404.
    const rt::Rect sliders = sizeAlpha_->getBounds(this);
    palette_->setRoom(palette_->x() - (sliders.x + sliders.width) - kPaletteInset);
    frame_->setX(std::floor((width - frame_->width()) / 2));
    toolset_->updateSize(width);
    // The playback panel is placed from the frame's new position, so this has to follow the
    // frame's setX.
    TimeMachineBox::instance()->setSize({frame_->x() + ToolbarArt::kFrameInset,
                                         frame_->y() + ToolbarArt::kFrameInset, kPanelWidth, kPanelHeight});
    toolsButton_->setX(width);
    if (!band_->bitmapData() || band_->bitmapData()->width() != width)
        tileBackground(width);
    // The tool row may have moved, and the marker's x is counted from it.
    onToolUpdate();
}

void BottomToolset::tileBackground(double width) {
    // Rounded up so that a fractional width leaves no gap at the right edge: 1024.5 gives a strip
    // of 1025.
    const int w = static_cast<int>(std::ceil(width));
    auto strip = std::make_shared<rt::Raster>(w, static_cast<int>(ToolbarArt::kBandHeight), true, 0);
    utils::Tiling::fill(*strip, *bandTile_);
    band_->setBitmapData(strip);
}

// The marker keeps its place for a tool without a button, and before any tool is active.
void BottomToolset::onToolUpdate() {
    tools::ToolClass* active = owner_.activeToolClass();
    if (!active)
        return;
    // The sliders follow the active tool even when it has no button for the marker to stand under.
    sizeAlpha_->refresh(active);
    const auto offset = Toolset::markerOffset(active->optionsHolder().get(QStringLiteral("class")).toText());
    if (offset)
        marker_->setX(toolset_->x() + *offset);
}

} // namespace velmora::userinterface
