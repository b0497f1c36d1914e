#pragma once

#include "runtime/input/SoftKeyboard.h"

#include <QMetaObject>

namespace rt {

// The platform's keyboard through QInputMethod. Its rectangle is taken as stage units, which holds
// while the stage fills the window at scale 1. Desktops report no keyboard, so nothing is raised there.
class SystemSoftKeyboard : public SoftKeyboard {
public:
    SystemSoftKeyboard();
    ~SystemSoftKeyboard() override;

    bool show(const std::shared_ptr<Stage>& stage) override;
    void hide() override;

private:
    QMetaObject::Connection connection_;
};

} // namespace rt
