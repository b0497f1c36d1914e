#pragma once

#include "app/userinterface/pickers/PickerList.h"

namespace velmora::userinterface::pickers {

// The brush picker: its rows are BrushItems and it opens where the last one was left.
class BrushCustomList : public PickerList {
public:
    // The position the next brush picker opens at; 0 at program start.
    static inline double c_progress = 0;

    static std::shared_ptr<BrushCustomList> create() {
        return std::shared_ptr<BrushCustomList>(new BrushCustomList());
    }

protected:
    BrushCustomList() : PickerList(c_progress) { setName(QStringLiteral("brush_list")); }
    columnlist::ColumnListItemPtr constructItem(const StoragePtr& node) override;
};

} // namespace velmora::userinterface::pickers
