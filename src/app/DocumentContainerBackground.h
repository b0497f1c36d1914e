#pragma once

#include "app/userinterface/BackgroundPattern.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "runtime/time/ScheduledCall.h"

#include <cstdint>
#include <memory>

namespace velmora {

// The workspace's tiled paper behind the canvas, with the logo in its middle for the first three
// seconds. The tiled raster is rebuilt only when the workspace's size changes.
class DocumentContainerBackground : public rt::Sprite {
public:
    static constexpr std::int64_t kLogoMs = 3000;
    static inline const QString kLogoName = QStringLiteral("bglogo_cl");

    // Builds the background with an empty raster and the logo; the logo goes 3000 ms from now.
    static std::shared_ptr<DocumentContainerBackground> create();

    // Centres the logo on w x h and tiles a new raster when the size differs from the current one.
    void updateSize(double w, double h);

    // The tiled raster's node, the bottom-most child.
    const rt::BitmapPtr& pattern() const { return bg_pattern_; }
    // The logo while it is shown, else null.
    const rt::DisplayObjectPtr& logo() const { return bgLogo_; }

protected:
    DocumentContainerBackground() = default;

private:
    void build();
    void removeLogo();

    userinterface::BackgroundPattern tile_;
    rt::BitmapPtr bg_pattern_;
    rt::DisplayObjectPtr bgLogo_;
    rt::ScheduledCall logoRemoval_;
};

using DocumentContainerBackgroundPtr = std::shared_ptr<DocumentContainerBackground>;

} // namespace velmora
