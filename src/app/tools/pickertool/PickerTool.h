#pragma once

#include "app/events/EventNames.h"
#include "app/layers/bitmaplayer/IBitmapLayer.h"
#include "app/tools/AbstractTool.h"
#include "app/tools/pickertool/IPickerTool.h"
#include "runtime/render/Raster.h"

namespace velmora::tools::pickertool {

// Takes the colour under the finger, continuously while it moves: the mean of the 7 x 7 pixels of
// the active layer around the pointer, raised through the surface as a bubbling "forceColor" whose
// data is the colour. It draws nothing and hands nothing to the history.
class PickerTool : public AbstractTool, public virtual IPickerTool {
public:
    static inline const QString& FORCE_COLOR = events::EventNames::FORCE_COLOR;
    static constexpr int kBlock = 7;

    // The class of the picker: kind "picker", size 0.5, intensity 1, layer type "ILayer".
    static ToolClass& type();

    // Ready at once; the brush entry is not used.
    PickerTool(StoragePtr config, const rt::Record& custom);
    ~PickerTool() override;

    void destroy() override;

    // The mean colour of the 7 x 7 block of raster centred on pointer (rounded to whole pixels, halves
    // upward), as 0xRRGGBB; pixels of the block outside the raster count as white.
    static unsigned sample(const rt::Raster& raster, rt::Point pointer);

protected:
    // Picks once at the press, then at every move until the release.
    LiveInput liveInput() const override { return LiveInput::Pick; }
    // Takes the active layer once for the whole pick.
    void startStroke(const Sample& first) override;
    void continueStroke(const Sample& sample) override;
    void releaseStroke() override;

private:
    std::shared_ptr<layers::bitmaplayer::IBitmapLayer> layer_;
};

} // namespace velmora::tools::pickertool
