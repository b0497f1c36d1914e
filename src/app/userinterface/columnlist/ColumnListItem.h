#pragma once

#include "app/utils/configreader/datalayer/IStorage.h"
#include "runtime/core/Point.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Subscriptions.h"
#include "runtime/time/TweenToken.h"

namespace velmora::userinterface::columnlist {

// A pressable row of a column list: it shows one storage node, reports it with a bubbling
// "item_click" when tapped, and can fade in.
class ColumnListItem : public rt::Sprite {
public:
    using StoragePtr = utils::configreader::datalayer::StoragePtr;
    static constexpr double kFadeSeconds = 0.5;
    static constexpr double kHiddenBelow = 0.05;

    ~ColumnListItem() override;

    // The stamp of the last redraw that placed the item.
    double updateStamp = 0;

    // The node becomes the item's source.
    virtual void show(StoragePtr node, bool animate);
    const StoragePtr& node() const { return node_; }
    // Puts the item at its home position.
    void setPosition(double x, double y);
    rt::Point home() const { return home_; }
    virtual void setIndex(int index) { index_ = index; }
    int index() const { return index_; }
    void setAlignment(double alignment) { alignment_ = alignment; }
    double alignment() const { return alignment_; }

    // 0 to 1: the item's opacity; below 0.05 it is hidden as well.
    double visibility() const { return visibility_; }
    void setVisibility(double visibility);
    // With a delay above 0: from invisible back to full over half a second after the delay.
    void hideAndShow(double delay);
    // Stops the fade, shows the item fully, forgets its node and leaves the display.
    virtual void destroy(bool animate);

    std::optional<double> numericProperty(const QString& name) const override;
    bool setNumericProperty(const QString& name, double value) override;

protected:
    ColumnListItem();

private:
    void onClick(rt::Event& event);

    StoragePtr node_;
    int index_ = -1;
    double alignment_ = 0;
    rt::Point home_;
    double visibility_ = 1;
    rt::TweenToken fade_;
    // Last: listeners go before the state their handlers touch.
    rt::Subscriptions subscriptions_;
};

using ColumnListItemPtr = std::shared_ptr<ColumnListItem>;

} // namespace velmora::userinterface::columnlist
