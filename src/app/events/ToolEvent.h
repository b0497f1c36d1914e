#pragma once

#include "app/events/AdvancedEvent.h"

namespace velmora::events {

// The events a tool raises on itself.
class ToolEvent : public AdvancedEvent {
public:
    std::unique_ptr<rt::Event> clone() const override { return std::make_unique<ToolEvent>(*this); }
    using AdvancedEvent::AdvancedEvent;

    // Raised once a tool that could not draw at construction has become ready.
    static inline const QString READY = QStringLiteral("tool_ready");
};

} // namespace velmora::events
