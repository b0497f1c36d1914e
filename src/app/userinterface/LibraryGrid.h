#pragma once

#include "app/userinterface/CustomUIList.h"

#include <QString>
#include <memory>
#include <vector>

namespace rt {
class Raster;
}

namespace velmora::userinterface {

// The library's paintings as cards in rows, newest first, named "painting_0" onwards, scrolled by
// finger as the pickers are. A tap on a card raises "item_click" with its number, unless the
// gesture scrolled.
class LibraryGrid : public CustomUIList {
public:
    struct Item {
        std::shared_ptr<rt::Raster> thumbnail;
        QString caption;
    };
    // The narrowest a card may be; more columns come as the screen widens.
    static constexpr double kCardWidth = 230;

    static std::shared_ptr<LibraryGrid> create();

    // Shows items in place of those before.
    void setItems(std::vector<Item> items);
    // Lays the cards out for area (the list's width and height).
    void updateSize(const rt::Rect& area) override;
    // Rings card index, and only it; -1 rings none.
    void select(int index);
    // At least the window, so that a short grid stays at the top.
    double containerHeight() const override;
    int columns() const { return columns_; }

protected:
    LibraryGrid() = default;

private:
    void build();

    std::vector<Item> items_;
    int columns_ = 2;
    double height_ = 0;
};

} // namespace velmora::userinterface
