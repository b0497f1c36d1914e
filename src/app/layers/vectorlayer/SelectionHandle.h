#pragma once

#include "runtime/core/Point.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Subscriptions.h"

namespace velmora::layers::vectorlayer {

// A handle of the selection frame: a corner handle ("c1" to "c4") that scales, with the sign of its
// corner and the name of the opposite corner, or a rotation handle ("r1" to "r4"). A press on it
// goes no further and raises "start_resize" or "start_rotate", bubbling.
class SelectionHandle : public rt::Sprite {
public:
    static inline const QString START_RESIZE = QStringLiteral("start_resize");
    static inline const QString START_ROTATE = QStringLiteral("start_rotate");

    // A corner handle of the sign (each ±1) whose fixed corner is the handle named opposite.
    static std::shared_ptr<SelectionHandle> corner(const QString& name, rt::Point sign, QString opposite);
    // A rotation handle outside the corner of the sign.
    static std::shared_ptr<SelectionHandle> rotation(const QString& name, rt::Point sign);

    // Stands at (floor(x), floor(y)).
    SelectionHandle& setPosition(rt::Point point);
    SelectionHandle& show();
    SelectionHandle& hide();

    bool isCorner() const { return corner_; }
    rt::Point sign() const { return sign_; }
    const QString& oppositePoint() const { return opposite_; }

private:
    SelectionHandle(bool corner, rt::Point sign, QString opposite);
    void onPress(rt::Event& event);

    bool corner_;
    rt::Point sign_;
    QString opposite_;
    rt::Subscriptions subscriptions_;
};

} // namespace velmora::layers::vectorlayer
