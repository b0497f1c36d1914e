#pragma once

#include "app/optionspackage/elements/SpaceElement.h"
#include "app/optionspackage/elements/assets/sizeassets/SizeScrollBar.h"
#include "runtime/events/Subscriptions.h"

namespace velmora::optionspackage::elements {

// A vertical slider editing one option of the active tool class's options record: the top of the
// track is the value 1, the bottom 0. The value takes effect when the finger lifts: the option
// becomes 1 - scroll (at least kFloor) and the element sends its change event, bubbling, with
// 1 - scroll itself. While the finger drags, a bubble beside the thumb shows the value being set.
class SliderElement : public SpaceElement {
public:
    static constexpr double kFloor = 0.005;
    static inline const QString SLIDER = QStringLiteral("scrollbar_cl");

    // Remembers tool and shows its option's value; the toolbar calls it on every "tool_update".
    void refresh(tools::ToolClass* tool) override;
    const assets::sizeassets::SizeScrollBarPtr& slider() const { return slider_; }
    // The tool class last refreshed with, or null.
    tools::ToolClass* tool() const { return tool_; }

protected:
    // What a slider edits and how its bubble shows the value.
    struct Option {
        QString name;
        QString changeEvent;
        bool valueIsSize;
    };
    explicit SliderElement(Option option);
    void build();

private:
    void onScroll(rt::Event& event);
    void onScrollOk(rt::Event& event);
    void showLevel(double value);

    Option option_;
    tools::ToolClass* tool_ = nullptr;
    assets::sizeassets::SizeScrollBarPtr slider_;
    rt::SpritePtr level_;
    rt::DisplayObjectPtr levelDot_;
    // Last: listeners go before the state their handlers touch.
    rt::Subscriptions subscriptions_;
};

} // namespace velmora::optionspackage::elements
