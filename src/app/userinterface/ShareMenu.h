#pragma once

#include "app/utils/ActiveButton.h"

#include <memory>

namespace velmora::userinterface {

// The share button: it shows the hand pointer and a press raises "toggle_share" with bubbling set,
// without data, which turns the controller's share mode over.
class ShareMenu : public utils::ActiveButton {
public:
    // The button showing art as its one frame.
    static std::shared_ptr<ShareMenu> create(rt::DisplayObjectPtr art);

protected:
    ShareMenu();
};

using ShareMenuPtr = std::shared_ptr<ShareMenu>;

} // namespace velmora::userinterface
