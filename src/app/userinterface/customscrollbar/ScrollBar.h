#pragma once

#include "app/userinterface/customscrollbar/Bar.h"
#include "app/utils/PointerDrag.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Subscriptions.h"

#include <functional>
#include <vector>

namespace velmora::userinterface::customscrollbar {

// A vertical track with a draggable thumb whose place is a scroll value from 0 (top) to 1
// (bottom). Its art is a set of named pieces: "bg", the track (required); "sb_element_bar_cl", the
// thumb (a Bar, required); "slider_bg_cl", a fill from the thumb to the end of the track; and the
// step buttons "btn_up" and "btn_down".
//
// A drag, followed for one finger (or the mouse) wherever it goes:
//  1. A press on the track or the fill puts the thumb's centre under the pointer; a press on the
//     thumb keeps the point where it was grabbed. "scroll_start" goes up the display tree.
//  2. Every move places the thumb, calls scrollCallback and sends "scroll" with the value; writes
//     of `scroll` are ignored meanwhile, so a list that follows its content never fights the finger.
//  3. The release sends "scroll_complete" up the tree, then "scroll_ok" on the bar.
// A press on a step button moves the thumb by a twentieth of the range and reports it like a
// short drag ("scroll", then "scroll_ok").
class ScrollBar : public rt::Sprite {
public:
    static inline const QString SCROLL_START = QStringLiteral("scroll_start");
    static inline const QString SCROLL_COMPLETE = QStringLiteral("scroll_complete");
    static inline const QString TRACK = QStringLiteral("bg");
    static inline const QString THUMB = QStringLiteral("sb_element_bar_cl");
    static inline const QString FILL = QStringLiteral("slider_bg_cl");
    static inline const QString BUTTON_UP = QStringLiteral("btn_up");
    static inline const QString BUTTON_DOWN = QStringLiteral("btn_down");
    static constexpr double kStep = 0.05;
    // How far the fill reaches past the end of the track.
    static constexpr double kFillOverrun = 10;
    static constexpr double kRoundingSlack = 1e-9;

    using ScrollCallback = std::function<void(Bar& thumb, double value)>;

    // A scroll bar made of the pieces, laid out along the track's length for 1 visible of 5; null
    // when the track or the thumb is missing.
    static std::shared_ptr<ScrollBar> create(std::vector<rt::DisplayObjectPtr> pieces);

    // Lays out the track at length size and sizes the thumb for visible of total; a thumb is
    // shown only when the content does not fit.
    void setSize(double size, double visible, double total);
    double size() const { return size_; }

    double scroll() const { return scroll_; }
    // Clamps to 0..1 and moves the thumb; ignored while the user drags.
    void setScroll(double value);
    bool isDragging() const { return isDragging_; }

    // With this on, a bar whose content fits hides entirely instead of showing an empty track.
    bool hideCompletely() const { return hideCompletely_; }
    void setHideCompletely(bool hide);

    void setScrollCallback(ScrollCallback callback) { scrollCallback_ = std::move(callback); }
    const BarPtr& thumb() const { return thumb_; }

    // Hooks for variants; they do nothing here.
    virtual void show() {}
    virtual void hide() {}

protected:
    ScrollBar() = default;
    // Finds the pieces among the children and lays out; false when a required one is missing.
    bool init();

private:
    void onPress(rt::Event& event);
    bool within(const rt::DisplayObjectPtr& piece, const rt::Event& event) const;
    void beginDrag(const utils::PointerDrag::Press& press, double grab);
    void dragTo(rt::Point stage);
    void endDrag();
    void stepBy(double delta);
    void placeThumb(double position);
    void showParts(bool shown);
    double travel() const { return size_ - thumb_->size(); }

    rt::DisplayObjectPtr track_;
    BarPtr thumb_;
    rt::DisplayObjectPtr fill_;
    rt::DisplayObjectPtr buttonUp_, buttonDown_;
    double size_ = 0;
    double visible_ = 1;
    double total_ = 5;
    double scroll_ = 0;
    bool isDragging_ = false;
    double grab_ = 0;
    bool hideCompletely_ = false;
    ScrollCallback scrollCallback_;
    utils::PointerDrag drag_;
    // Last: listeners go before the state their handlers touch.
    rt::Subscriptions subscriptions_;
};

using ScrollBarPtr = std::shared_ptr<ScrollBar>;

} // namespace velmora::userinterface::customscrollbar
