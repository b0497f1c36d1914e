#pragma once

#include "art/Icons.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/Raster.h"
#include "runtime/text/TextField.h"

#include <memory>

namespace art {

// The artwork of the options panel that slides down from the top: warm linen with white tiles for
// a new picture and saving, each with its caption, and round chips for undo, redo and the
// navigate button. The panel's origin is the middle of its top row of buttons' band; the panel
// reaches from 35 units above the origin down to 115 below it.
class OptionsArt {
public:
    // The panel's top above the origin.
    static constexpr double kTop = -35;
    // The row of buttons' middle below the origin.
    static constexpr double kRowMiddle = 36;
    // How far the undo and redo chips stand in from the panel's edges.
    static constexpr double kEdgeInset = 46;

    // One tile of the linen background, repeated over the panel.
    static std::shared_ptr<rt::Raster> linenTile();
    // A tile button whose top stands at its origin: a white square with the symbol and, under it,
    // a caption field named captionName; the button is top units below the panel's row top.
    static rt::SpritePtr tileButton(Icons::Kind symbol, const QString& captionName, double top);
    // A round chip showing a language code ("EN") whose middle stands (dx, dy) from its origin.
    static rt::SpritePtr languageChip(const QString& code, double dx, double dy);
    // A round chip whose middle stands (dx, dy) from its origin.
    static rt::SpritePtr chipButton(Icons::Kind symbol, double dx, double dy);
};

} // namespace art
