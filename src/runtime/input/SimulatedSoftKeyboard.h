#pragma once

#include "runtime/input/SoftKeyboard.h"

namespace rt {

// A keyboard for tests and the headless host: show() makes it cover the bottom of the stage at the
// given height (0: it only records the request), hide() removes it; setRectangle places it anywhere.
class SimulatedSoftKeyboard : public SoftKeyboard {
public:
    explicit SimulatedSoftKeyboard(double height = 0) : height_(height) {}

    bool show(const std::shared_ptr<Stage>& stage) override;
    void hide() override;
    // How many times a keyboard was asked for.
    int requests() const { return requests_; }
    // Reports the keyboard shown at a rectangle for the stage (as the platform would).
    void showAt(const std::shared_ptr<Stage>& stage, const Rect& rect);

private:
    double height_;
    int requests_ = 0;
};

} // namespace rt
