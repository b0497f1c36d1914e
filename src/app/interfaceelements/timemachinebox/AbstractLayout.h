#pragma once

#include "runtime/core/Rect.h"
#include "runtime/display/Sprite.h"

namespace velmora::interfaceelements::timemachinebox {

// The visible part of the playback panel: it shows a progress from 0 to 1 and the play state. A
// layout that lets the user drag sets isDragging while the finger is down and reports the chosen
// progress by "layout_set_progress" with the data true.
class AbstractLayout : public rt::Sprite {
public:
    static inline const QString LAYOUT_SET_PROGRESS = QStringLiteral("layout_set_progress");

    virtual double getProgress() const { return 0; }
    virtual void setProgress(double) {}
    virtual void start() {}
    virtual void pause() {}
    virtual void home() {}
    virtual void setSize(const rt::Rect& rect) { size_ = rect; }

    bool isDragging() const { return isDragging_; }
    const rt::Rect& size() const { return size_; }

protected:
    AbstractLayout() = default;

    bool isDragging_ = false;
    rt::Rect size_;
};

using AbstractLayoutPtr = std::shared_ptr<AbstractLayout>;

} // namespace velmora::interfaceelements::timemachinebox
