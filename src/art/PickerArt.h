#pragma once

#include "runtime/display/Sprite.h"
#include "runtime/render/Graphics.h"
#include "runtime/render/Raster.h"

#include <memory>

namespace art {

// The rows and the card of the brush and material pickers: rows of 500 x 69 units with a
// thumbnail of 200 x 69 at the left and the name beside it.
class PickerArt {
public:
    static constexpr double kRowWidth = 500;
    static constexpr double kRowHeight = 69;
    static constexpr double kThumbnailWidth = 200;
    static constexpr double kTitleSize = 22;

    // A row: "bg", a clip whose frames 1 and 2 are the two stripes and 3 the active mark, and
    // "title_cl", a text field for the name that takes no presses.
    static rt::SpritePtr row();
    // The card behind rows of a content of that height, in the list's container.
    static void drawCard(rt::Graphics& g, double height);
    // A thumbnail of 200 x 69 pixels for the material id ("longfur", "web", "fur", "grid",
    // "circles", "sketchy"); null for any other id.
    static std::shared_ptr<rt::Raster> materialThumbnail(const QString& id);
};

} // namespace art
