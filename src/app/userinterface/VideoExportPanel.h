#pragma once

#include "runtime/display/Sprite.h"
#include "runtime/events/Subscriptions.h"
#include "runtime/text/TextField.h"

#include <functional>
#include <optional>

namespace velmora::userinterface {

// The time-lapse export's card over a veil that keeps presses from the canvas: the frame size
// ("video_size_1x" .. "video_size_3840x2160") and the length ("video_length_15" ..
// "video_length_real") to choose, "btn_video_start" to begin; while the export runs, its progress
// bar "video_progress", the time left "video_time_left" and "btn_video_cancel"; once it is finished,
// "btn_video_share", which hands the video to the share flow. "btn_video_close" closes it.
// The panel only shows and asks: its owner runs the export.
class VideoExportPanel : public rt::Sprite {
public:
    struct Handlers {
        // The choices when start is pressed, as the export reads them ("2x", "30").
        std::function<void(const QString& size, const QString& seconds)> start;
        std::function<void()> cancel;
        std::function<void()> share;
        std::function<void()> close;
    };
    static constexpr double kCardWidth = 420;

    // handlers are called on presses while the panel lives.
    static std::shared_ptr<VideoExportPanel> create(Handlers handlers);

    // Centres the card on a stage of w x h units; the veil covers it all.
    void layout(double w, double h);
    // Shows the choices again, as before the start.
    void showChoices();
    // Shows the running export: share (0 to 1) done and, once known, the seconds left.
    void showProgress(double share, std::optional<double> secondsLeft);
    // Shows the finished export, saved in the gallery, and the way to share it.
    void showFinished();

private:
    explicit VideoExportPanel(Handlers handlers) : handlers_(std::move(handlers)) {}

    struct Choice {
        const char* value;
        const char* caption;
    };
    void build();
    double addChoices(const char* group, const std::vector<Choice>& choices, int perRow, double top,
                      QString& chosen);
    void choose(const char* group, const QString& value, QString& chosen);
    static QString captionOf(const Choice& choice);
    rt::SpritePtr pill(const QString& name, const QString& caption, double width, bool primary);
    void drawBar(double share);
    void buildFinished(double height);
    void show(const rt::SpritePtr& part);

    Handlers handlers_;
    rt::SpritePtr veil_;
    rt::SpritePtr card_;
    rt::SpritePtr choices_;
    rt::SpritePtr progress_;
    rt::SpritePtr finished_;
    rt::SpritePtr bar_;
    rt::TextFieldPtr timeLeft_;
    QString size_ = QStringLiteral("1x");
    QString seconds_ = QStringLiteral("30");
    rt::Subscriptions subscriptions_;
};

} // namespace velmora::userinterface
