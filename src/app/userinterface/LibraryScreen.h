#pragma once

#include "app/userinterface/LibraryGrid.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Subscriptions.h"

#include <functional>

namespace rt {
class TextField;
}

namespace velmora::userinterface {

// The library over the whole screen, named "library": a bar with "edit", the title, the space the
// paintings take and "close"; the grid of cards beneath and a bar at the foot. A tap on a card
// opens that painting, and the foot's "open_file" opens a painting file. In edit mode a tap chooses
// a card instead, and the foot acts on the chosen one: "duplicate", "export" (its picture),
// "save_file" (its painting file) and "delete". The actions are the owner's, by card number.
class LibraryScreen : public rt::Sprite {
public:
    struct Actions {
        std::function<void(int)> open;
        std::function<void(int)> duplicate;
        std::function<void(int)> remove;
        std::function<void(int)> exportPicture;
        std::function<void(int)> saveFile;
        std::function<void()> openFile;
        std::function<void()> close;
    };

    static std::shared_ptr<LibraryScreen> create(Actions actions);

    // Shows the cards and the space text; the choice of edit mode goes.
    void setItems(std::vector<LibraryGrid::Item> items, const QString& space);
    // Covers width x height units.
    void layout(double width, double height);
    bool editing() const { return editing_; }
    int chosen() const { return chosen_; }
    const std::shared_ptr<LibraryGrid>& grid() const { return grid_; }

protected:
    explicit LibraryScreen(Actions actions);

private:
    void build();
    rt::SpritePtr addPill(const char* name, const char* key, double width, bool primary);
    void onCard(rt::Event& event);
    void setEditing(bool editing);
    void choose(int index);
    void act(const std::function<void(int)>& action);

    Actions actions_;
    rt::SpritePtr paper_;
    rt::SpritePtr top_;
    rt::SpritePtr foot_;
    std::shared_ptr<rt::TextField> title_;
    std::shared_ptr<rt::TextField> space_;
    std::shared_ptr<LibraryGrid> grid_;
    bool editing_ = false;
    int chosen_ = -1;
    double width_ = 0;
    double height_ = 0;
    // Last: listeners go before the state their handlers touch.
    rt::Subscriptions subscriptions_;
};

} // namespace velmora::userinterface
