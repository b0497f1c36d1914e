#pragma once

#include "app/userinterface/pickers/PickerItem.h"

namespace velmora::userinterface::pickers {

// A row of the material picker, marked when its node is the controller's active material.
class MaterialItem : public PickerItem {
public:
    static std::shared_ptr<MaterialItem> create() {
        return std::shared_ptr<MaterialItem>(new MaterialItem());
    }

protected:
    MaterialItem() = default;
    bool isActive(const StoragePtr& node) const override;
};

} // namespace velmora::userinterface::pickers
