#pragma once

#include "app/userinterface/customscrollbar/Bar.h"

namespace velmora::optionspackage::elements::assets::sizeassets {

// The point-like thumb of the size and intensity sliders: its size is always 0, so the whole track
// is travel, and its art keeps the height it was drawn with.
class SizeBar : public userinterface::customscrollbar::Bar {
public:
    static std::shared_ptr<SizeBar> create(rt::DisplayObjectPtr art);

    void setSize(double) override {}

private:
    SizeBar() = default;
};

} // namespace velmora::optionspackage::elements::assets::sizeassets
