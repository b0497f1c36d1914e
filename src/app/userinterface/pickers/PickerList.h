#pragma once

#include "app/userinterface/columnlist/CustomColumnList.h"
#include "app/userinterface/pickers/PickerContext.h"

namespace velmora::userinterface::pickers {

// A picker: one column of 500 x 69 rows on a card, opening where the last picker of its kind was
// left. `remembered` is the kind's position for the rest of the run.
class PickerList : public columnlist::CustomColumnList {
public:
    static constexpr int kColumns = 1;
    static constexpr int kItemWidth = 500;
    static constexpr int kItemHeight = 69;
    static constexpr double kOffset = 80;

    ~PickerList() override;

    // Also remembered for the next picker of this kind.
    void setScrollProgress(double progress) override;
    // Draws the card behind the rows as well.
    void updateList(StorageList entries) override;

protected:
    PickerList(double& remembered, PickerContext context);
    // A row marked when its node is the context's active choice.
    columnlist::ColumnListItemPtr constructItem(const StoragePtr& node) override;

private:
    double& remembered_;
    PickerContext::ActiveChoice activeChoice_;
};

} // namespace velmora::userinterface::pickers
