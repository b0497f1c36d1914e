#pragma once

#include "app/userinterface/pickers/PickerList.h"

namespace velmora::userinterface::pickers {

// The brush picker: its rows mark the active brush and it opens where the last one was left.
class BrushCustomList : public PickerList {
public:
    // The position the next brush picker opens at; 0 at program start.
    static inline double c_progress = 0;

    static std::shared_ptr<BrushCustomList> create(PickerContext context = {}) {
        return std::shared_ptr<BrushCustomList>(new BrushCustomList(std::move(context)));
    }

protected:
    explicit BrushCustomList(PickerContext context) : PickerList(c_progress, std::move(context)) {
        setName(QStringLiteral("brush_list"));
    }
};

} // namespace velmora::userinterface::pickers
