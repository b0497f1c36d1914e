#pragma once

#include "app/interfaceelements/timemachinebox/AbstractLayout.h"
#include "app/interfaceelements/timemachinebox/ScaleBackground.h"
#include "app/utils/ControlPanelButton.h"
#include "app/utils/PointerDrag.h"
#include "runtime/display/Shape.h"
#include "runtime/events/Subscriptions.h"

namespace velmora::interfaceelements::timemachinebox {

// The playback panel's strip: home and play buttons on the left, then a track with tick marks and
// a fill up to the knob. For a panel W wide the knob runs from 59 (progress 0) to W - 10 (1), and
// the fill from 52 to the knob. The knob can be dragged along the track: each move reports the
// progress under the finger, and so does the release, which comes with isDragging already false.
class ToolMachineLayout : public AbstractLayout {
public:
    static constexpr double kFillX = 52;
    static constexpr double kTrackStart = 50;
    static constexpr double kKnobInset = 9;
    static constexpr double kTrackEndInset = 19;

    static std::shared_ptr<ToolMachineLayout> create();

    double getProgress() const override;
    // Moves the knob and the fill, once a size is known.
    void setProgress(double progress) override;
    // The play button turns into pause.
    void start() override;
    // The play button turns back into play.
    void pause() override;
    void home() override;
    // Sizes the track and rebuilds the tick marks for the width.
    void setSize(const rt::Rect& rect) override;

    const rt::SpritePtr& knob() const { return slider_; }
    double fillWidth() const { return fillWidth_; }
    const utils::ControlPanelButtonPtr& playButton() const { return play_; }
    const utils::ControlPanelButtonPtr& homeButton() const { return home_; }

protected:
    ToolMachineLayout() = default;

private:
    void build();
    void onKnobPress(rt::Event& event);
    void dragTo(rt::Point stage);
    void endDrag();
    void placeKnob(double x);
    void reportProgress();
    // The knob's travel: its x at progress 0 and the length to progress 1.
    double knobStart() const { return kTrackStart + kKnobInset; }
    double knobTravel() const { return size_.width - kTrackEndInset - kTrackStart; }

    rt::SpritePtr bg_;
    ScaleBackgroundPtr bg2_;
    rt::ShapePtr fill_;
    rt::SpritePtr slider_;
    utils::ControlPanelButtonPtr play_;
    utils::ControlPanelButtonPtr home_;
    double fillWidth_ = 0;
    // Where on the knob the finger took it, in the layout's units.
    double grab_ = 0;
    utils::PointerDrag drag_;
    rt::Subscriptions subscriptions_;
};

using ToolMachineLayoutPtr = std::shared_ptr<ToolMachineLayout>;

} // namespace velmora::interfaceelements::timemachinebox
