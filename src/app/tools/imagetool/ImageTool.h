#pragma once

#include "app/tools/AbstractTool.h"
#include "runtime/core/Rect.h"

#include <memory>

namespace velmora::layers::vectorlayer {
class ImageSprite;
}

namespace velmora::tools::imagetool {

// Places a picture: the press puts a new image object on the vector layer, the finger drags out its
// frame from the press (the top-left corner stays there), and the release opens the source dialog
// and hands over to the selection tool. A frame under 10 pixels both ways (a tap) becomes the whole
// document. Nothing is recorded: placed pictures stay outside the history.
class ImageTool : public AbstractTool {
public:
    static constexpr double kMinFrame = 10;

    // The class of the image tool: kind "image", layer type "IVectorLayer".
    static ToolClass& type();

    ImageTool(StoragePtr config, const rt::Record& custom);

protected:
    LiveInput liveInput() const override { return LiveInput::Pick; }
    void startStroke(const Sample& sample) override;
    void continueStroke(const Sample& sample) override;
    void releaseStroke() override;

private:
    std::shared_ptr<layers::vectorlayer::ImageSprite> object_;
    bool placing_ = false;
    rt::Point press_;
    rt::Rect frame_;
};

} // namespace velmora::tools::imagetool
