#include "runtime/host/WindowHost.h"

#include "runtime/events/FocusEvent.h"
#include "runtime/input/KeyTable.h"
#include "runtime/services/Application.h"
#include "runtime/text/TextField.h"
#include "runtime/time/Clock.h"
#include "runtime/time/FrameLoop.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QPainter>
#include <QPointingDevice>
#include <QTouchEvent>

namespace rt {

namespace {

constexpr int kTickMs = 16;
// Frames run per tick at most: after a slow frame (a replay, a long stroke) the backlog is dropped
// rather than run, which would take longer still.
constexpr int kMaxFramesPerTick = 3;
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
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    timer_.start(kTickMs);
    paintHook_ = FrameLoop::add(FramePhase::Paint, [this] { paintFrame(); });
    // The platform input method asks whether text input is on; a change of focus changes the answer.
    subscriptions_.on(stage(), FocusEvent::FOCUS_IN, [](Event&) { refreshInputMethod(); });
    subscriptions_.on(stage(), FocusEvent::FOCUS_OUT, [](Event&) { refreshInputMethod(); });
}

WindowHost::~WindowHost() = default;

void WindowHost::tick() {
    Clock::advanceTo(clockStart_ + elapsed_.elapsed(), kMaxFramesPerTick);
}

// The stage's own damage decides: a change elsewhere (a node off this stage) paints nothing here and
// asks the window for nothing.
void WindowHost::paintFrame() {
    if (host_.paintIfChanged())
        update(unitsOf(host_.painted(), frame().devicePixelRatio()));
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
    // An exposure or a resize can come before the frame has caught up: what that paint covers outside
    // this update is shown by the next one.
    if (host_.paintIfChanged()) {
        const QRegion rest = unitsOf(host_.painted(), frame().devicePixelRatio()) - event->region();
        if (!rest.isEmpty())
            update(rest);
    }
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
