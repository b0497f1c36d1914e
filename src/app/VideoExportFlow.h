#pragma once

#include "app/export/VideoExport.h"
#include "app/userinterface/VideoExportPanel.h"
#include "runtime/time/FrameHook.h"

#include <memory>

namespace rt {
class DisplayObjectContainer;
}

namespace velmora {

class IVelmora;

// The time-lapse export as a user meets it: the panel of choices over the screen, then the export
// itself, a slice of frames each frame of the loop so the interface keeps answering, with its
// progress on the panel. A finished video goes to the gallery and shows the saved notice, and the
// panel offers it to the share flow (a bubbling "share_video" with its path); cancel and close stop
// a running export and leave no file.
class VideoExportFlow {
public:
    // Shows the panel on top of holder; owner and the painting outlive the flow.
    VideoExportFlow(IVelmora& owner, history::Painting& painting, rt::DisplayObjectContainer& holder);
    // Takes the panel away and cancels a running export.
    ~VideoExportFlow();
    VideoExportFlow(const VideoExportFlow&) = delete;
    VideoExportFlow& operator=(const VideoExportFlow&) = delete;

    // Follows a new stage size.
    void layout();

private:
    void start(const QString& size, const QString& seconds);
    void step();
    void share();
    void stop();
    void leave();

    IVelmora& owner_;
    history::Painting& painting_;
    std::shared_ptr<userinterface::VideoExportPanel> panel_;
    std::unique_ptr<export_::VideoExport> export_;
    // Where the finished video is, once there is one.
    std::optional<QString> finished_;
    rt::FrameHook hook_;
};

} // namespace velmora
