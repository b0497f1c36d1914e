#pragma once

#include "runtime/core/Rect.h"

#include <QString>
#include <optional>

namespace velmora::export_ {

// What a time-lapse export is asked for: the size of its frames, as a multiple of the document or
// a fixed size that the document is fitted into on the paper colour, and its length, fixed or the
// painting's own time. Frames come at 30 per second and the last second holds the finished painting.
class VideoRequest {
public:
    static constexpr int kFramesPerSecond = 30;
    // The longest side a frame may have; larger multiples are refused.
    static constexpr int kLargestSide = 4096;
    // Where the picture stands in a frame, in pixels of the frame.
    struct Placement {
        int frameWidth = 0;
        int frameHeight = 0;
        rt::Rect picture;
        // Picture pixels per document unit: the scale the history is replayed at.
        double scale = 1;
    };

    // size: "1x", "2x", "4x" or "WIDTHxHEIGHT" (such as "1080x1920"); seconds: "15", "30", "60" or
    // "real". None for anything else.
    static std::optional<VideoRequest> parse(const QString& size, const QString& seconds);

    // The frame and the picture in it for a document of that size; frames have even sides, as
    // yuv420p needs, so a document of odd size gets a line of paper. None when it does not fit.
    std::optional<Placement> placement(const rt::Rect& document) const;
    // The history's clock takes a tick per sample, one per frame of input at 60 per second while a
    // finger moves, and leaves pauses out: the painting's own pace.
    static constexpr double kTicksPerSecond = 60;

    // The number of frames for a history ending at finish ticks, the held last second included.
    int frameCount(double finish) const;
    // The frames that replay the history; the rest hold its end.
    int replayFrames(double finish) const { return frameCount(finish) - kFramesPerSecond; }

    // "2x", "1080x1920", "30", "real": the texts parse() reads.
    QString sizeText() const;
    QString secondsText() const;

private:
    VideoRequest() = default;

    int multiple_ = 0;
    int width_ = 0;
    int height_ = 0;
    // 0: the painting's own time.
    int seconds_ = 0;
};

} // namespace velmora::export_
