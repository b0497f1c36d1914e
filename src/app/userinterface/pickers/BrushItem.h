#pragma once

#include "app/userinterface/pickers/PickerItem.h"

namespace velmora::userinterface::pickers {

// A row of the brush picker, marked when its node is the controller's active brush.
class BrushItem : public PickerItem {
public:
    static std::shared_ptr<BrushItem> create() { return std::shared_ptr<BrushItem>(new BrushItem()); }

protected:
    BrushItem() = default;
    bool isActive(const StoragePtr& node) const override;
};

} // namespace velmora::userinterface::pickers
