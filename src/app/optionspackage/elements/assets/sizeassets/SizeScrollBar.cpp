/*
 * Assembles the slider in a fixed order: the track and the thumb are added first, so init() runs
 * with both already among the children, and the sizes are set before the bar is shown.
 */
#include "app/optionspackage/elements/assets/sizeassets/SizeScrollBar.h"

#include "app/optionspackage/elements/assets/sizeassets/SizeBar.h"
#include "art/SliderArt.h"

namespace velmora::optionspackage::elements::assets::sizeassets {

std::shared_ptr<SizeScrollBar> SizeScrollBar::create() {
    std::shared_ptr<SizeScrollBar> bar(new SizeScrollBar());
    art::SliderArt::addTrack(*bar, kTrackLength);
    bar->addChild(SizeBar::create(art::SliderArt::thumb()));
    bar->init();
    bar->setSize(kTrackLength, 1, 100);
    bar->show();
    return bar;
}

} // namespace velmora::optionspackage::elements::assets::sizeassets
