#pragma once

#include "app/userinterface/CustomUIList.h"
#include "app/userinterface/columnlist/ColumnListItem.h"

#include <cstdint>
#include <functional>
#include <map>

namespace velmora::userinterface::columnlist {

// A long list of storage nodes as rows of a fixed height. Items exist only for the rows in view
// (and the offset band above the top edge); rows that stay in view keep their item, found by the
// node's identifier. Changes mark the list invalid and the render pass lays it out once a frame.
// Rows start on whole device pixels at the application's vertical scale.
class CustomColumnList : public CustomUIList {
public:
    using StoragePtr = utils::configreader::datalayer::StoragePtr;
    using StorageList = utils::configreader::datalayer::StorageList;
    // The application's vertical scale, asked at each layout.
    using Scale = std::function<double()>;
    static constexpr int kColumns = 2;
    static constexpr int kItemWidth = 285;
    static constexpr int kItemHeight = 198;
    // Rows drawn within this long of the list's birth fade in, each after its own delay.
    static constexpr double kFadeStep = 0.2;

    ~CustomColumnList() override;

    // Sets the entries, computes the content height and asks for a redraw.
    virtual void updateList(StorageList entries);
    void setScrollProgress(double progress) override;
    void updateSize(const rt::Rect& area) override;
    double containerHeight() const override { return content_height_; }
    // Empties the entries, stops listening and leaves the display.
    void destroy() override;
    void renderHandler() override;

    int columns() const { return columns_; }
    int itemWidth() const { return item_width_; }
    int itemHeight() const { return item_height_; }
    // The items by node identifier.
    const std::map<QString, ColumnListItemPtr>& items() const { return items_; }

protected:
    // Zero for any setting means its default; without a scale, or with one of 0 or less, rows start
    // on whole units.
    CustomColumnList(int columns, int itemWidth, int itemHeight, Scale scale = {});
    // Makes the item for a node.
    virtual ColumnListItemPtr constructItem(const StoragePtr& node) = 0;

private:
    void invalidate();
    void redraw();
    void place(int index);
    ColumnListItemPtr itemFor(const StoragePtr& node);
    double snap(double value) const;

    StorageList entries_;
    int columns_, item_width_, item_height_;
    Scale scale_;
    double content_height_ = 0;
    std::map<QString, ColumnListItemPtr> items_;
    std::uint64_t stamp_ = 0;
    bool valid_ = true;
    std::int64_t created_ms_;
    rt::Subscriptions listening_;
};

} // namespace velmora::userinterface::columnlist
