#pragma once

#include "app/animationpackage/AbstractAnimation.h"
#include "app/utils/geom/GVector.h"

namespace velmora::animationpackage {

// An animation that eases a property of the target towards a goal with the vector easing step:
// each frame every component moves by 1/divisor of the way, at least one whole unit, and snaps
// once within 1; the first frame that changes nothing stops the run. The value is kept here, so
// the frames counted are exact; when someone else changes the property between two frames, the
// run goes on from the target's new value, which is how a goal kept out of reach ends with the
// safety stop.
class EasedAnimation : public AbstractAnimation {
public:
    void start(std::optional<rt::Record> options = std::nullopt) override;

protected:
    EasedAnimation(rt::DisplayObjectPtr target, double divisor)
        : AbstractAnimation(std::move(target)), divisor_(divisor) {}

    // The property's value on node, and writing it back.
    virtual utils::geom::GVector read(const rt::DisplayObject& node) const = 0;
    virtual void write(rt::DisplayObject& node, const utils::geom::GVector& value) const = 0;
    // The goal, read once the base start has kept the options.
    virtual utils::geom::GVector goal() const = 0;

    void step() override;

private:
    double divisor_;
    utils::geom::GVector value_;
    utils::geom::GVector goal_;
    // What the target read right after the last write: anything else means someone else moved it.
    utils::geom::GVector lastRead_;
};

} // namespace velmora::animationpackage
