#include "runtime/host/WindowHost.h"

#include "runtime/core/SceneRevision.h"
#include "runtime/events/FocusEvent.h"
#include "runtime/input/KeyTable.h"
#include "runtime/services/Application.h"
#include "runtime/text/TextField.h"
#include "runtime/time/Clock.h"
#include "runtime/time/FrameLoop.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QInputMethod>
#include <QPainter>
#include <QPointingDevice>
#include <QScreen>
#include <QTouchEvent>
#include <algorithm>
#include <climits>

namespace rt {

namespace {

constexpr int kTickMs = 16;
// Frames run per tick at most: after a slow frame (a replay, a long stroke) the backlog is dropped
// rather than run, which would take longer still.
constexpr int kMaxFramesPerTick = 3;
// The refresh rate assumed for a window without a screen or a screen that reports none.
constexpr double kDefaultRefreshRate = 60;
// How late a window update may begin and still keep to the refresh grid, in nanoseconds: the
// present timer counts whole milliseconds and wakes a little after its time.
constexpr std::int64_t kOnTimeNs = 2'000'000;
// One notch of a common mouse wheel.
constexpr int kWheelStep = 120;

Point positionOf(const QSinglePointEvent& event) {
    return Point::fromQt(event.position());
}

// Touch screens reach us as touch events; a mouse event from one would repeat the primary finger.
bool fromTouchScreen(const QPointerEvent& event) {
    return event.pointingDevice() && event.pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
}

void refreshInputMethod() {
    QGuiApplication::inputMethod()->update(Qt::ImQueryAll);
}

// The window area, in units, that covers a region of frame pixels.
QRegion unitsOf(const QRegion& pixels, qreal ratio) {
    if (ratio == 1)
        return pixels;
    QRegion units;
    for (const QRect& rect : pixels)
        units += QRectF(QPointF(rect.topLeft()) / ratio, QSizeF(rect.size()) / ratio).toAlignedRect();
    return units;
}

} // namespace

WindowHost::WindowHost(QSize size) : host_(size) {
    QCoreApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, false);
    // Strokes are made of the samples themselves (no spacing, no filling in): a platform that merged
    // the moves queued between two turns would turn a fast stroke into a few dots.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    QCoreApplication::setAttribute(Qt::AA_CompressTabletEvents, false);
    resize(size);
    setMinimumSize({100, 100});
    clockStart_ = Clock::now();
    elapsed_.start();
    frameTimer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frameTimer_, &QTimer::timeout, this, [this] { tick(); });
    frameTimer_.start(kTickMs);
    callTimer_.setTimerType(Qt::PreciseTimer);
    callTimer_.setSingleShot(true);
    QObject::connect(&callTimer_, &QTimer::timeout, this, [this] { tick(); });
    presentTimer_.setTimerType(Qt::PreciseTimer);
    presentTimer_.setSingleShot(true);
    QObject::connect(&presentTimer_, &QTimer::timeout, this, [this] { presentNow(); });
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                     [this] { pace(); });
    QCoreApplication::instance()->installEventFilter(this);
    // Painting alone never keeps the frames running: a change to paint does (see needsFrames()).
    paintHook_ = FrameLoop::add(
        FramePhase::Paint, [this] { paintFrame(); }, [] { return false; });
    // The platform input method asks whether text input is on; a change of focus changes the answer.
    subscriptions_.on(stage(), FocusEvent::FOCUS_IN, [](Event&) { refreshInputMethod(); });
    subscriptions_.on(stage(), FocusEvent::FOCUS_OUT, [](Event&) { refreshInputMethod(); });
}

WindowHost::~WindowHost() = default;

void WindowHost::tick() {
    Clock::advanceTo(realTime(), kMaxFramesPerTick);
}

void WindowHost::pace() {
    // A wait inside a callback (a nested event loop) leaves the timers as they are.
    if (Clock::moving())
        return;
    if (needsFrames()) {
        callTimer_.stop();
        if (!frameTimer_.isActive())
            frameTimer_.start(kTickMs);
        return;
    }
    frameTimer_.stop();
    standing_ = true;
    const std::optional<std::int64_t> due = Clock::nextCallTime();
    if (!due) {
        callTimer_.stop();
        return;
    }
    wakeTime_ = *due;
    callTimer_.start(int(std::clamp<std::int64_t>(*due - realTime(), 0, INT_MAX)));
}

bool WindowHost::needsFrames() const {
    return FrameLoop::wantsFrames() || !fingers_.empty() || mouseHeld_ ||
           SceneRevision::current() != paintedRevision_;
}

std::optional<std::int64_t> WindowHost::wakeTime() const {
    if (frameTimer_.isActive() || !callTimer_.isActive())
        return std::nullopt;
    return wakeTime_;
}

bool WindowHost::eventFilter(QObject* watched, QEvent* event) {
    if (standing_ && !Clock::moving()) {
        standing_ = false;
        Clock::advanceTo(realTime(), 0);
    }
    return QRasterWindow::eventFilter(watched, event);
}

// The stage's own damage decides: a change elsewhere (a node off this stage) paints nothing here and
// asks the window for nothing.
void WindowHost::paintFrame() {
    const QRegion area = repaint();
    if (!area.isEmpty())
        present(area);
}

void WindowHost::present(const QRegion& area) {
    unshown_ += area;
    if (presentTimer_.isActive())
        return;
    const std::int64_t wait = nextUpdateAt_ - elapsed_.nsecsElapsed();
    if (wait <= 0)
        presentNow();
    else // Rounded down: the timer itself comes a fraction of a millisecond late.
        presentTimer_.start(int(wait / 1'000'000));
}

// The platform's update request would wait for its own timer (5 ms on most desktops); the window
// update the request stands for runs here instead.
void WindowHost::presentNow() {
    presentTimer_.stop();
    update(std::exchange(unshown_, {}));
    if (!isExposed())
        return;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(this, &request);
}

// An update begun about on time keeps to the refresh grid: taking its own start instead would add
// the timer's lateness to every refresh of a finger faster than the screen.
void WindowHost::scheduleNextUpdate() {
    const std::int64_t now = elapsed_.nsecsElapsed();
    nextUpdateAt_ = (now - nextUpdateAt_ < kOnTimeNs ? nextUpdateAt_ : now) + refreshInterval();
}

std::int64_t WindowHost::refreshInterval() const {
    const double rate = screen() ? screen()->refreshRate() : 0;
    return std::int64_t(1e9 / (rate > 0 ? rate : kDefaultRefreshRate));
}

QRegion WindowHost::repaint() {
    const bool painted = host_.paintIfChanged();
    paintedRevision_ = SceneRevision::current();
    return painted ? unitsOf(host_.painted(), frame().devicePixelRatio()) : QRegion();
}

bool WindowHost::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::InputMethod:
        if (TextField* field = focusedTextField())
            field->inputMethodEvent(*static_cast<QInputMethodEvent*>(event));
        paintFrame();
        return true;
    case QEvent::InputMethodQuery:
        answerInputMethodQuery(*static_cast<QInputMethodQueryEvent*>(event));
        return true;
    default: {
        const bool handled = QRasterWindow::event(event);
        // What the input changed is shown now: waiting for the next frame would add up to a whole
        // frame between a touch and the screen.
        if (event->isInputEvent())
            paintFrame();
        return handled;
    }
    }
}

void WindowHost::answerInputMethodQuery(QInputMethodQueryEvent& query) const {
    const TextField* field = focusedTextField();
    for (unsigned bit = 0; bit < 32; ++bit) {
        const auto which = Qt::InputMethodQuery(1u << bit);
        if (!(query.queries() & which))
            continue;
        if (field)
            query.setValue(which, field->inputMethodQuery(which));
        else if (which == Qt::ImEnabled)
            query.setValue(which, false);
    }
}

TextField* WindowHost::focusedTextField() const {
    return dynamic_cast<TextField*>(host_.stagePtr()->focus().get());
}

void WindowHost::paintEvent(QPaintEvent* event) {
    scheduleNextUpdate();
    unshown_ -= event->region();
    // An exposure or a resize can come before the frame has caught up: what that paint covers outside
    // this update is shown by the next one.
    const QRegion rest = repaint() - event->region();
    if (!rest.isEmpty())
        present(rest);
    const qreal ratio = frame().devicePixelRatio();
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : event->region())
        painter.drawImage(rect, frame(),
                          QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio));
}

void WindowHost::resizeEvent(QResizeEvent*) {
    host_.resize(size(), devicePixelRatio());
}

void WindowHost::touchEvent(QTouchEvent* event) {
    event->accept();
    if (event->type() == QEvent::TouchCancel) {
        releasePointers();
        return;
    }
    for (const QEventPoint& point : event->points()) {
        const int id = point.id();
        const Point position = Point::fromQt(point.position());
        switch (point.state()) {
        case QEventPoint::State::Pressed:
            fingers_[id] = position;
            input().touchBegin(id, position, event->modifiers());
            break;
        case QEventPoint::State::Updated:
            fingers_[id] = position;
            input().touchMove(id, position, event->modifiers());
            break;
        case QEventPoint::State::Released:
            fingers_.erase(id);
            input().touchEnd(id, position, event->modifiers());
            break;
        default:
            break;
        }
    }
}

void WindowHost::mousePressEvent(QMouseEvent* event) {
    if (fromTouchScreen(*event) || event->button() != Qt::LeftButton)
        return;
    mouseHeld_ = true;
    mousePosition_ = positionOf(*event);
    input().mouseDown(mousePosition_, event->modifiers());
}

void WindowHost::mouseMoveEvent(QMouseEvent* event) {
    if (fromTouchScreen(*event))
        return;
    mousePosition_ = positionOf(*event);
    input().mouseMove(mousePosition_, event->modifiers());
}

void WindowHost::mouseReleaseEvent(QMouseEvent* event) {
    if (fromTouchScreen(*event) || event->button() != Qt::LeftButton || !mouseHeld_)
        return;
    mouseHeld_ = false;
    input().mouseUp(positionOf(*event), event->modifiers());
}

void WindowHost::wheelEvent(QWheelEvent* event) {
    // Fine-grained wheels and touchpads send parts of a notch: count whole notches as they add up.
    wheelRemainder_ += event->angleDelta().y();
    const int steps = wheelRemainder_ / kWheelStep;
    wheelRemainder_ -= steps * kWheelStep;
    if (steps != 0)
        input().wheel(positionOf(*event), steps, event->modifiers());
}

void WindowHost::keyPressEvent(QKeyEvent* event) {
    const KeyStroke stroke = KeyTable::fromQt(*event);
    input().keyDown(stroke.keyCode, stroke.charCode, event->modifiers());
}

void WindowHost::keyReleaseEvent(QKeyEvent* event) {
    const KeyStroke stroke = KeyTable::fromQt(*event);
    input().keyUp(stroke.keyCode, stroke.charCode, event->modifiers());
}

void WindowHost::focusInEvent(QFocusEvent*) {
    Event activate(Event::ACTIVATE);
    stage().dispatchEvent(activate);
}

void WindowHost::focusOutEvent(QFocusEvent*) {
    releasePointers();
    Event deactivate(Event::DEACTIVATE);
    stage().dispatchEvent(deactivate);
}

void WindowHost::releasePointers() {
    for (const auto& [id, position] : std::exchange(fingers_, {}))
        input().touchEnd(id, position);
    if (std::exchange(mouseHeld_, false))
        input().mouseUp(mousePosition_);
}

void WindowHost::closeEvent(QCloseEvent* event) {
    if (Application::instance().requestExit())
        event->accept();
    else
        event->ignore();
}

} // namespace rt
