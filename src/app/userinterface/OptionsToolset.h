#pragma once

#include "app/events/EventNames.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Subscriptions.h"
#include "runtime/time/ScheduledCall.h"

namespace velmora::userinterface {

// The options panel that slides down from the top: a new picture, saving to the gallery, sharing,
// undo, redo, the navigate button, the language flag. New and save act 500 ms after the press through one
// pending action, so of quick presses of either only the last takes effect. New keeps the painting
// before in the library.
class OptionsToolset : public rt::Sprite {
public:
    static inline const QString& SAVE_DOCUMENT = events::EventNames::SAVE_DOCUMENT;
    static constexpr std::int64_t kPendingMs = 500;
    static constexpr double kHeight = 150;
    // Where the tile buttons rest, and the navigate button's opacity while the navigate button
    // on the canvas is hidden.
    static constexpr double kNewRestY = 0;
    static constexpr double kSaveRestY = 4;
    static constexpr double kNavigateDimmed = 0.5;

    static std::shared_ptr<OptionsToolset> create();

    // Lays the panel out for a workspace w units wide; the background is h units high.
    void updateSize(double w, double h);

    const rt::BitmapPtr& background() const { return bg_; }
    // Whether a new picture or a save waits for its 500 ms.
    bool actionPending() const { return pending_.pending(); }

protected:
    OptionsToolset() = default;

private:
    using Action = void (OptionsToolset::*)(const rt::DisplayObjectPtr& button);

    void build();
    void addShareButton();
    void addLanguageFlag();
    void addButton(rt::DisplayObjectPtr button, const char* name, double x, double y, Action action);
    void onNew(const rt::DisplayObjectPtr& button);
    void onSave(const rt::DisplayObjectPtr& button);
    void onUndo(const rt::DisplayObjectPtr& button);
    void onRedo(const rt::DisplayObjectPtr& button);
    // Shows or hides the navigate button; this button is dimmed while it is hidden.
    void onNavigate(const rt::DisplayObjectPtr& button);
    // Replaces the pending action by a request raised 500 ms from now.
    void schedule(const QString& request);

    rt::BitmapPtr bg_;
    std::shared_ptr<rt::Raster> tile_;
    rt::DisplayObjectPtr undo_;
    rt::DisplayObjectPtr redo_;
    rt::ScheduledCall pending_;
    // Last: listeners go before the state their handlers touch.
    rt::Subscriptions subscriptions_;
};

using OptionsToolsetPtr = std::shared_ptr<OptionsToolset>;

} // namespace velmora::userinterface
