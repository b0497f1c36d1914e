#pragma once

#include "runtime/events/Event.h"
#include "runtime/render/Raster.h"

#include <memory>

namespace rt {

// "complete" of a picture decoder, carrying the decoded picture; the receiver may keep the raster.
class PictureEvent : public Event {
public:
    std::unique_ptr<Event> clone() const override { return std::make_unique<PictureEvent>(*this); }
    PictureEvent(QString type, std::shared_ptr<Raster> raster)
        : Event(std::move(type)), raster_(std::move(raster)) {}

    // The decoded picture, shared with the receiver.
    const std::shared_ptr<Raster>& raster() const { return raster_; }

private:
    std::shared_ptr<Raster> raster_;
};

} // namespace rt
