#pragma once

#include "runtime/events/Subscriptions.h"
#include "runtime/host/StageHost.h"
#include "runtime/time/FrameHook.h"

#include <QElapsedTimer>
#include <QRasterWindow>
#include <QTimer>
#include <cstdint>
#include <map>
#include <optional>

class QInputMethodQueryEvent;

namespace rt {

class TextField;

// A window on the real screen that owns the stage. The stage follows the window's size (one unit
// per logical pixel). Each turn:
// 1. Qt delivers touch, mouse, wheel, key, input-method and focus events; they go to the stage's
//    InputRouter (every finger as a touch; the router derives the primary finger's mouse events, so
//    Qt's own mouse-from-touch synthesis must stay off and every touch event is accepted). Every
//    move the platform reports goes on as it came: Qt's merging of queued moves is off;
// 2. a ~60 Hz timer moves the virtual clock to the real time elapsed, which runs timers and frames
//    (at most three frames a tick: a longer backlog after a slow frame is dropped). Before the event
//    loop waits, the host stops that timer when no frame has work (FrameLoop::wantsFrames), no
//    finger or mouse button is down and the frame shows the scene; the clock then stands still and
//    the host wakes only at the next scheduled call or at the next event, which first brings the
//    clock to the real time (the frames of the still time are counted, not run);
// 3. the frame's paint phase repaints what changed on this stage into the frame and shows only that
//    area: the window update copies just those rectangles of the frame to the window. An input event
//    that changed the scene does the same at once, without waiting for the frame. The window is
//    updated at most once per refresh of its screen: when the last update is a refresh interval old,
//    the change is copied to the window at once, bypassing the platform's update timer; otherwise it
//    waits for the end of that interval, joined by whatever else changes until then. An update that
//    begins within 2 ms of its time keeps to the refresh grid, so a late timer does not lengthen
//    the refresh of a finger that moves faster than the screen.
// Closing the window asks the Application for an exit; a listener that cancels it keeps the window.
class WindowHost : public QRasterWindow {
public:
    // A window of size logical pixels (portrait 480 x 800 by default); not shown until show().
    explicit WindowHost(QSize size = {480, 800});
    ~WindowHost() override;

    Stage& stage() { return host_.stage(); }
    const StagePtr& stagePtr() const { return host_.stagePtr(); }
    InputRouter& input() { return host_.input(); }
    // The last painted frame.
    const QImage& frame() const { return host_.frame(); }
    // Whether the ~60 Hz frame timer runs (see step 2 above).
    bool runsFrames() const { return frameTimer_.isActive(); }
    // While no frames run: the time on the clock at which the host wakes for the next scheduled call,
    // or nothing when no call waits.
    std::optional<std::int64_t> wakeTime() const;

protected:
    bool event(QEvent* event) override;
    // Watches every event of the application, so that whatever an event runs sees the clock caught up.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void touchEvent(QTouchEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void tick();
    // The clock's time now, from the real time elapsed.
    std::int64_t realTime() const { return clockStart_ + elapsed_.elapsed(); }
    // Runs frames while they have work; otherwise stops them and waits for the next scheduled call.
    void pace();
    bool needsFrames() const;
    // Repaints what changed into the frame and asks the window to show it.
    void paintFrame();
    // Repaints what changed into the frame; returns the window area it covered, empty when none.
    QRegion repaint();
    // Copies area of the frame to the window now or at the end of the refresh interval (see step 3).
    void present(const QRegion& area);
    // Copies what waits to be shown to the window before returning, when the window is exposed.
    void presentNow();
    // A window update begins: the next one waits a refresh interval (see step 3).
    void scheduleNextUpdate();
    // The time between two refreshes of the window's screen, in nanoseconds.
    std::int64_t refreshInterval() const;
    // Ends every finger and the mouse button held now, so nothing stays pressed after focus is lost.
    void releasePointers();
    void answerInputMethodQuery(QInputMethodQueryEvent& query) const;
    TextField* focusedTextField() const;

    StageHost host_;
    QTimer frameTimer_;
    QTimer callTimer_;
    QTimer presentTimer_;
    // The window area repainted in the frame but not yet copied to the window.
    QRegion unshown_;
    // When the next window update may begin, on elapsed_, in nanoseconds.
    std::int64_t nextUpdateAt_ = INT64_MIN / 2;
    QElapsedTimer elapsed_;
    std::int64_t clockStart_ = 0;
    std::int64_t wakeTime_ = 0;
    // The scene revision the last paint saw: a later change needs a frame to be painted.
    std::uint64_t paintedRevision_ = 0;
    // The clock was left standing when the event loop began to wait.
    bool standing_ = false;
    std::map<int, Point> fingers_;
    bool mouseHeld_ = false;
    Point mousePosition_;
    int wheelRemainder_ = 0;
    FrameHook paintHook_;
    Subscriptions subscriptions_;
};

} // namespace rt
