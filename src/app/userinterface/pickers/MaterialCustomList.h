#pragma once

#include "app/userinterface/pickers/PickerList.h"

namespace velmora::userinterface::pickers {

// The material picker: its rows mark the active material and it opens where the last one was left.
class MaterialCustomList : public PickerList {
public:
    // The position the next material picker opens at; 0 at program start.
    static inline double c_progress = 0;

    static std::shared_ptr<MaterialCustomList> create(PickerContext context = {}) {
        return std::shared_ptr<MaterialCustomList>(new MaterialCustomList(std::move(context)));
    }

protected:
    explicit MaterialCustomList(PickerContext context) : PickerList(c_progress, std::move(context)) {
        setName(QStringLiteral("material_list"));
    }
};

} // namespace velmora::userinterface::pickers
