#pragma once

#include "app/utils/configreader/datalayer/IStorage.h"

#include <functional>

namespace velmora::userinterface::pickers {

// What a picker asks the application while it shows, given at construction: the active choice of
// its kind (its row is marked) and the application's vertical scale (its rows start on whole device
// pixels). Without the first no row is marked; without the second the scale is 1.
struct PickerContext {
    using ActiveChoice = std::function<utils::configreader::datalayer::StoragePtr()>;

    ActiveChoice activeChoice;
    std::function<double()> scale;
};

} // namespace velmora::userinterface::pickers
