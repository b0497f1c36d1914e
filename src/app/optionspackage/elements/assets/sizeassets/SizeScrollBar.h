#pragma once

#include "app/userinterface/customscrollbar/ScrollBar.h"

namespace velmora::optionspackage::elements::assets::sizeassets {

// The vertical slider of the size and intensity controls: a 138-unit track whose thumb is a point,
// so a finger d units below the top of the track means scroll d / 138, and a level fill from the
// thumb down.
class SizeScrollBar : public userinterface::customscrollbar::ScrollBar {
public:
    static constexpr double kTrackLength = 138;

    static std::shared_ptr<SizeScrollBar> create();

private:
    SizeScrollBar() = default;
};

using SizeScrollBarPtr = std::shared_ptr<SizeScrollBar>;

} // namespace velmora::optionspackage::elements::assets::sizeassets
