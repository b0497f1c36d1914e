#pragma once

#include "runtime/display/Sprite.h"

namespace velmora::userinterface {

// The floating navigate button, one for the run. While a finger holds it, drawing is refused and
// the other fingers pan and pinch the canvas; the document container places it and follows the
// holding finger. It starts hidden; a hidden button takes no touches.
class NavigateController : public rt::Sprite {
public:
    static inline const QString NAME = QStringLiteral("navigate_cl");

    // The one button, made on first use.
    static const std::shared_ptr<NavigateController>& instance();
    // For tests: the next instance() makes a new button.
    static void resetInstance();

    // The id of the touch holding the button; -1 when it is not held.
    int touchName() const { return touchName_; }
    void setTouchName(int id) { touchName_ = id; }
    bool held() const { return touchName_ >= 0; }
    // Whether the button is shown; writing it shows or hides the node.
    bool isVisible() const { return visible(); }
    void setIsVisible(bool shown) { setVisible(shown); }

private:
    NavigateController();

    int touchName_ = -1;
};

using NavigateControllerPtr = std::shared_ptr<NavigateController>;

} // namespace velmora::userinterface
