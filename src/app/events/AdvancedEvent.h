#pragma once

#include "runtime/core/Value.h"
#include "runtime/events/Event.h"

namespace velmora::events {

// The application's event: a type, one untyped data value (none unless given) and the two flags.
// Copies keep the data, so a listener may store or re-dispatch the event.
class AdvancedEvent : public rt::Event {
public:
    std::unique_ptr<rt::Event> clone() const override { return std::make_unique<AdvancedEvent>(*this); }
    explicit AdvancedEvent(QString type, rt::Value data = {}, bool bubbles = false, bool cancelable = false);

    // The value the sender attached; none when it attached nothing.
    const rt::Value& data() const { return data_; }
    void setData(rt::Value data) { data_ = std::move(data); }

private:
    rt::Value data_;
};

} // namespace velmora::events
