/*
 * Builds the thumb around the given art and sets its size to 0 through setSizeValue(), because
 * setSize() is overridden to do nothing.
 */
#include "app/optionspackage/elements/assets/sizeassets/SizeBar.h"

namespace velmora::optionspackage::elements::assets::sizeassets {

std::shared_ptr<SizeBar> SizeBar::create(rt::DisplayObjectPtr art) {
    std::shared_ptr<SizeBar> bar(new SizeBar());
    bar->adopt(std::move(art));
    bar->setSizeValue(0);
    return bar;
}

} // namespace velmora::optionspackage::elements::assets::sizeassets
