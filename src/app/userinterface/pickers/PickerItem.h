#pragma once

#include "app/userinterface/columnlist/ColumnListItem.h"
#include "app/userinterface/pickers/PickerContext.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"
#include "runtime/text/TextField.h"

namespace velmora::userinterface::pickers {

// A row of a picker: its node's thumbnail at the left and its name in the current language,
// striped by row index (frames 1 and 2 of "bg") or marked as the active choice (frame 3).
class PickerItem : public columnlist::ColumnListItem {
public:
    static constexpr int kEvenFrame = 1;
    static constexpr int kOddFrame = 2;
    static constexpr int kActiveFrame = 3;
    using ActiveChoice = PickerContext::ActiveChoice;

    // A row marked when its node is active's answer; an empty active marks no row.
    static std::shared_ptr<PickerItem> create(ActiveChoice active) {
        return std::shared_ptr<PickerItem>(new PickerItem(std::move(active)));
    }
    ~PickerItem() override;

    void show(StoragePtr node, bool animate) override;
    // Chooses the background for the index and, the first time, asks for the thumbnail.
    void setIndex(int index) override;
    // Releases the thumbnail before the row goes.
    void destroy(bool animate) override;

    int backgroundFrame() const { return bg_ ? bg_->currentFrame() : 0; }
    const rt::BitmapPtr& thumbnail() const { return thumbnail_; }
    const rt::TextFieldPtr& title() const { return title_; }

private:
    explicit PickerItem(ActiveChoice active);
    bool isActive(const StoragePtr& node) const;
    void requestThumbnail();

    ActiveChoice active_;
    std::shared_ptr<rt::Clip> bg_;
    rt::TextFieldPtr title_;
    rt::BitmapPtr thumbnail_;
    bool thumbnail_requested_ = false;
};

} // namespace velmora::userinterface::pickers
