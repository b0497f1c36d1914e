#pragma once

#include "app/userinterface/pickers/PickerList.h"

namespace velmora::userinterface::pickers {

// The material picker: its rows are MaterialItems and it opens where the last one was left.
class MaterialCustomList : public PickerList {
public:
    // The position the next material picker opens at; 0 at program start.
    static inline double c_progress = 0;

    static std::shared_ptr<MaterialCustomList> create() {
        return std::shared_ptr<MaterialCustomList>(new MaterialCustomList());
    }

protected:
    MaterialCustomList() : PickerList(c_progress) { setName(QStringLiteral("material_list")); }
    columnlist::ColumnListItemPtr constructItem(const StoragePtr& node) override;
};

} // namespace velmora::userinterface::pickers
