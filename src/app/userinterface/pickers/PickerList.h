#pragma once

#include "app/userinterface/columnlist/CustomColumnList.h"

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
    explicit PickerList(double& remembered);

private:
    double& remembered_;
};

} // namespace velmora::userinterface::pickers
