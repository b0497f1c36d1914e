#pragma once

#include "app/Velmora.h"
#include "app/utils/PublishingService.h"
#include "app/utils/USerStorage.h"
#include "app/history/Painting.h"
#include "app/interfaceelements/timemachinebox/TimeMachineBox.h"
#include "app/optionspackage/elements/assets/paletteassets/ColorPicker.h"
#include "app/optionspackage/elements/assets/paletteassets/PalettePicker.h"
#include "app/rate/AppRate.h"
#include "app/tools/brushtool/BrushCache.h"
#include "app/tools/texttool/TextToolField.h"
#include "app/userinterface/NavigateController.h"
#include "app/userinterface/pickers/BrushCustomList.h"
#include "app/userinterface/pickers/MaterialCustomList.h"
#include "app/utils/AppTimer.h"
#include "app/utils/ConfigStorage.h"
#include "app/utils/Translator.h"
#include "runtime/time/Clock.h"
#include "runtime/time/Tweener.h"

namespace velmora::testing {

// Puts the clocks back and lets the class-wide calls reach a fresh painting, with the tools' first
// options, unless a stand-in or a controller made its own current.
inline void resetToolState() {
    rt::Clock::reset();
    utils::AppTimer::reset();
    history::Painting::dropStandby();
}

// Puts every class-wide piece of the application back to its first state, so each test starts
// fresh; the painting of an earlier test's controller is gone with it.
inline void resetApplicationState() {
    rt::Tweener::removeAllTweens();
    rt::Clock::reset();
    Velmora::resetInstance();
    utils::Translator::resetInstance();
    utils::ConfigStorage::resetInstance();
    utils::AppTimer::reset();
    history::Painting::dropStandby();
    interfaceelements::timemachinebox::TimeMachineBox::resetInstance();
    tools::brushtool::BrushCache::clear();
    tools::texttool::TextToolField::resetActiveField();
    utils::USerStorage::reset();
    utils::PublishingService::reset();
    rate::AppRate::resetInstance();
    userinterface::NavigateController::resetInstance();
    userinterface::pickers::BrushCustomList::c_progress = 0;
    userinterface::pickers::MaterialCustomList::c_progress = 0;
    optionspackage::elements::assets::paletteassets::PalettePicker::resetPoint();
    optionspackage::elements::assets::paletteassets::ColorPicker::resetPoint();
}

} // namespace velmora::testing
