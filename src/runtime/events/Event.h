#pragma once

#include <QString>
#include <memory>

namespace rt {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

// An event travelling through dispatchers. Subclasses add their own fields; listeners receive Event&
// and downcast with as<T>().
class Event {
public:
    explicit Event(QString type, bool bubbles = false, bool cancelable = false);
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const QString& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    EventPhase eventPhase() const { return phase_; }

    // The event goes to no further node; the listeners of the current node still run.
    void stopPropagation() { propagationStopped_ = true; }
    // The event goes to no further listener at all.
    void stopImmediatePropagation() { propagationStopped_ = immediateStopped_ = true; }
    // Marks a cancelable event's default as prevented; does nothing to other events.
    void preventDefault();
    bool isDefaultPrevented() const { return defaultPrevented_; }
    bool propagationStopped() const { return propagationStopped_; }
    bool immediatePropagationStopped() const { return immediateStopped_; }

    // A copy of this event, of its own class: every subclass overrides it.
    virtual std::unique_ptr<Event> clone() const { return std::make_unique<Event>(*this); }
    // Whether a dispatch of this event is under way. Dispatching it again meanwhile sends a fresh
    // copy instead, so the first dispatch keeps its target, current target and stops.
    bool travelling() const { return travelling_; }
    // The copy such a second dispatch sends: same class and fields, stops cleared.
    std::unique_ptr<Event> copyForDispatch() const;

    template <class T> T* as() { return dynamic_cast<T*>(this); }
    template <class T> const T* as() const { return dynamic_cast<const T*>(this); }

    // Set by the dispatcher while the event travels; not for listeners.
    void beginDispatch(EventDispatcher* target);
    void setCurrent(EventDispatcher* current, EventPhase phase);
    void endDispatch() { travelling_ = false; }

    static inline const QString ADDED = QStringLiteral("added");
    static inline const QString REMOVED = QStringLiteral("removed");
    static inline const QString ADDED_TO_STAGE = QStringLiteral("addedToStage");
    static inline const QString REMOVED_FROM_STAGE = QStringLiteral("removedFromStage");
    static inline const QString ENTER_FRAME = QStringLiteral("enterFrame");
    static inline const QString RENDER = QStringLiteral("render");
    static inline const QString RESIZE = QStringLiteral("resize");
    static inline const QString CHANGE = QStringLiteral("change");
    static inline const QString COMPLETE = QStringLiteral("complete");
    static inline const QString IO_ERROR = QStringLiteral("ioError");
    static inline const QString SECURITY_ERROR = QStringLiteral("securityError");
    static inline const QString EXITING = QStringLiteral("exiting");
    static inline const QString CANCEL = QStringLiteral("cancel");
    static inline const QString SELECT = QStringLiteral("select");
    static inline const QString OPEN = QStringLiteral("open");
    static inline const QString ACTIVATE = QStringLiteral("activate");
    static inline const QString DEACTIVATE = QStringLiteral("deactivate");

private:
    QString type_;
    bool bubbles_;
    bool cancelable_;
    bool defaultPrevented_ = false;
    bool propagationStopped_ = false;
    bool immediateStopped_ = false;
    bool travelling_ = false;
    EventPhase phase_ = EventPhase::None;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
};

} // namespace rt
