#pragma once

#include "app/utils/ActiveButton.h"

namespace velmora::userinterface::checkbox {

// A tick box on the active button: each press toggles `selected`, and the clip plays between four
// rest frames, keeping the highlight while the pointer is over it:
//
//              not highlighted   highlighted
//   unticked   frame 1           frame 10
//   ticked     frame 15          frame 25
class CheckBox : public utils::ActiveButton {
public:
    struct RestFrames {
        int plain;
        int highlighted;
    };
    static constexpr RestFrames kUnticked{1, 10};
    static constexpr RestFrames kTicked{15, 25};

    // A box with its art, unticked, showing the hand pointer.
    static std::shared_ptr<CheckBox> create();

    bool selected() const { return selected_; }
    // Re-targets the frame for the new state, keeping the highlight as it is.
    void setSelected(bool selected);

    void show() override;
    void hide() override;

protected:
    CheckBox();

private:
    const RestFrames& restFrames() const { return selected_ ? kTicked : kUnticked; }

    bool selected_ = false;
};

using CheckBoxPtr = std::shared_ptr<CheckBox>;

} // namespace velmora::userinterface::checkbox
