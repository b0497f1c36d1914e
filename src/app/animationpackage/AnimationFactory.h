#pragma once

#include "app/animationpackage/IAnimation.h"
#include "runtime/display/DisplayObject.h"

namespace velmora::animationpackage {

// Makes animations by type name.
class AnimationFactory {
public:
    static inline const QString ANIMATION_APPEAR = QStringLiteral("animation_appear");
    static inline const QString ANIMATION_DISAPPEAR = QStringLiteral("animation_disappear");
    static inline const QString ANIMATION_SLIDE = QStringLiteral("animation_slide");

    // A new, not yet started animation of that type for target; null for any other type name.
    // The caller owns it and keeps it for the length of the run.
    static AnimationPtr createAnimation(const QString& type, rt::DisplayObjectPtr target);
};

} // namespace velmora::animationpackage
