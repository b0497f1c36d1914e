#pragma once

#include "app/IVelmora.h"
#include "app/controller/PickerSwitch.h"
#include "app/userinterface/pickers/BrushCustomList.h"
#include "app/userinterface/pickers/MaterialCustomList.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/events/Subscriptions.h"

#include <functional>

namespace velmora::controller {

// The picker nodes that follow a PickerSwitch: a fresh picker for each opening, so that its rows
// and active mark show the current choice, placed in the host (the document container) above the
// canvas (the brush picker two places above, the material picker directly above), centred on the
// application's width over its height less 70.
class PickerLists {
public:
    using StoragePtr = utils::configreader::datalayer::StoragePtr;
    using StorageList = utils::configreader::datalayer::StorageList;
    // A choice from the brush picker (brush = true) or the material picker.
    using Choice = std::function<void(bool brush, StoragePtr node)>;
    static constexpr double kToolbarHeight = 70;

    PickerLists() = default;
    PickerLists(const PickerLists&) = delete;
    PickerLists& operator=(const PickerLists&) = delete;
    ~PickerLists();

    struct Place {
        // Without a host no picker opens.
        rt::DisplayObjectContainer* host;
        const rt::DisplayObject* canvas;
        const StorageList& brushes;
        const StorageList& materials;
        const StageSize& size;
        userinterface::pickers::PickerContext brushContext;
        userinterface::pickers::PickerContext materialContext;
    };
    // Builds the pickers the switch opened and destroys those it closed.
    void follow(const PickerSwitch& pickers, const Place& place, const Choice& choice);
    // Places and sizes the open pickers for the application's size.
    void fit(const StageSize& size);

    const std::shared_ptr<userinterface::pickers::BrushCustomList>& brushList() const { return brushList_; }
    const std::shared_ptr<userinterface::pickers::MaterialCustomList>& materialList() const {
        return materialList_;
    }

private:
    void closeBrushList();
    void closeMaterialList();
    void openBrushList(const QString& use, const Place& place, const Choice& choice);
    void openMaterialList(const Place& place, const Choice& choice);
    static void insert(userinterface::pickers::PickerList& list, const Place& place, int above);
    static void size(userinterface::pickers::PickerList& list, const StageSize& size, bool roundX);

    std::shared_ptr<userinterface::pickers::BrushCustomList> brushList_;
    QString brushUse_;
    std::shared_ptr<userinterface::pickers::MaterialCustomList> materialList_;
    // Last: listeners go before the state their handlers touch.
    rt::Subscriptions brushListening_, materialListening_;
};

} // namespace velmora::controller
