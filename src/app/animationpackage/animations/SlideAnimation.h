#pragma once

#include "app/animationpackage/EasedAnimation.h"

namespace velmora::animationpackage::animations {

// Eases the target's position in its parent towards the option "position" (a record with x and y;
// (0, 0) without one) by an eighth of the way per frame.
class SlideAnimation : public EasedAnimation {
public:
    static constexpr double kDivisor = 8;
    static inline const QString POSITION = QStringLiteral("position");

    static std::shared_ptr<SlideAnimation> create(rt::DisplayObjectPtr target) {
        return std::shared_ptr<SlideAnimation>(new SlideAnimation(std::move(target)));
    }

private:
    explicit SlideAnimation(rt::DisplayObjectPtr target) : EasedAnimation(std::move(target), kDivisor) {}

    utils::geom::GVector read(const rt::DisplayObject& node) const override {
        return utils::geom::GVector(node.x(), node.y());
    }
    void write(rt::DisplayObject& node, const utils::geom::GVector& value) const override {
        node.setX(value.x);
        node.setY(value.y);
    }
    utils::geom::GVector goal() const override {
        const auto position = options().get(POSITION).record();
        if (!position)
            return utils::geom::GVector();
        return utils::geom::GVector(position->get(QStringLiteral("x")).toNumber(),
                                    position->get(QStringLiteral("y")).toNumber());
    }
};

} // namespace velmora::animationpackage::animations
