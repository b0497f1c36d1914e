/*
 * Turns a type name into a new animation by searching a fixed table that pairs each name with a
 * creating function.
 */
#include "app/animationpackage/AnimationFactory.h"

#include "app/animationpackage/animations/AppearAnimation.h"
#include "app/animationpackage/animations/DisappearAnimation.h"
#include "app/animationpackage/animations/SlideAnimation.h"

#include <array>

namespace velmora::animationpackage {

namespace {

template <class Animation> AnimationPtr make(rt::DisplayObjectPtr target) {
    // Each create() returns a pointer to its own class; the conversion to AnimationPtr here gives
    // the table's functions one common signature.
    return Animation::create(std::move(target));
}

} // namespace

AnimationPtr AnimationFactory::createAnimation(const QString& type, rt::DisplayObjectPtr target) {
    struct Entry {
        const QString& type;
        AnimationPtr (*make)(rt::DisplayObjectPtr);
    };
    static const std::array table{
        Entry{ANIMATION_APPEAR, &make<animations::AppearAnimation>},
        Entry{ANIMATION_DISAPPEAR, &make<animations::DisappearAnimation>},
        Entry{ANIMATION_SLIDE, &make<animations::SlideAnimation>},
    };
    // The names are compared exactly, case included.
    for (const Entry& entry : table)
        if (entry.type == type)
            return entry.make(std::move(target));
    return nullptr;
}

} // namespace velmora::animationpackage
