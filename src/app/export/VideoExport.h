#pragma once

#include "app/export/HistoryReplay.h"
#include "app/export/VideoEncodingThread.h"
#include "app/export/VideoRequest.h"

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace velmora::export_ {

// A time-lapse export of the live painting: frames replayed on the interface thread in short
// slices and encoded on a thread of their own into a hidden file, which takes its final name only
// when it is complete; a cancelled or failed export deletes it. The live painting is only read.
// The replay stays on the interface thread because its tools share class-wide state with the live
// ones: the current painting they read their options from, the brush's stamp cache, the list of
// bitmap layers, and the live stage their layer stands on for its drawing quality.
//
// 1. start() copies the history and opens the encoder;
// 2. step() renders the next frames for about the time it is given, never waiting for the encoder,
//    and reports the state; the interface calls it once per frame and shows progress() and
//    secondsLeft();
// 3. after the last frame the file is finished and handed to publish, which names it.
class VideoExport {
public:
    enum class State { Running, Finished, Failed, Cancelled };
    // Gives the written file its final name and says which; none when it could not, leaving it.
    using Publish = std::function<std::optional<QString>(const QString& written)>;

    // An export of live into the hidden file temporary (in the folder publish names files in);
    // owner gives the document and outlives the export. None when the document does not fit the
    // request.
    static std::unique_ptr<VideoExport> start(IVelmora& owner, history::Painting& live,
                                              const VideoRequest& request, const QString& temporary,
                                              Publish publish);
    // An export named as the gallery names pictures (GalleryFile), with the extension ".mp4".
    static std::unique_ptr<VideoExport> intoGallery(IVelmora& owner, history::Painting& live,
                                                    const VideoRequest& request);
    // An export to path, which it never replaces: with a file there already it fails at the end.
    static std::unique_ptr<VideoExport> intoFile(IVelmora& owner, history::Painting& live,
                                                 const VideoRequest& request, const QString& path);
    // A running export is cancelled.
    ~VideoExport();
    VideoExport(const VideoExport&) = delete;
    VideoExport& operator=(const VideoExport&) = delete;

    // Renders frames for about budgetMs of wall time while the encoder has room. Interface thread.
    State step(int budgetMs);
    // Steps until the export is over, waiting for the encoder between steps.
    State runToEnd();
    // Stops a running export and deletes its file; nothing else changes.
    void cancel();

    State state() const { return state_; }
    // The frames of the whole video, and the share of them encoded, 0 to 1.
    int frames() const { return frames_; }
    double progress() const;
    // The time the rest should take at the pace so far; none before the first frame is encoded.
    std::optional<double> secondsLeft() const;
    // Where the finished video is.
    const std::optional<QString>& file() const { return file_; }

private:
    VideoExport(IVelmora& owner, history::Painting& live, const VideoRequest& request,
                VideoRequest::Placement placement, QString temporary, Publish publish);
    void renderNext();
    void conclude();
    void end(State state);

    HistoryReplay replay_;
    QString temporary_;
    Publish publish_;
    int frames_;
    int replayFrames_;
    int rendered_ = 0;
    std::unique_ptr<VideoEncodingThread> encoder_;
    State state_ = State::Running;
    std::optional<QString> file_;
    QElapsedTimer clock_;
};

} // namespace velmora::export_
