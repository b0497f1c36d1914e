#pragma once

#include "app/export/GalleryWriter.h"
#include "app/history/PaintingLibrary.h"
#include "app/userinterface/LibraryScreen.h"
#include "runtime/events/Listener.h"
#include "runtime/events/Subscriptions.h"

#include <functional>
#include <memory>
#include <vector>

namespace rt {
class FileChooser;
}

namespace velmora {

class Velmora;

namespace userinterface::dialogs {
class UIDialog;
}

// The library as a user meets it: the screen over the workspace, its first card the painting on the
// canvas (the latest document), then the library's documents, last changed first. Opening a card
// brings its painting onto the canvas and closes the screen; duplicate and export act at once, and
// so does saving a card as a painting file into the gallery folder beside the pictures; delete
// asks first. Opening a file chosen with the platform's chooser adds it to the library as the
// painting on the canvas. The painting on the canvas goes through the controller, the others
// through the library.
class LibraryFlow {
public:
    // owner outlives the flow; place puts the screen into the owner's tree, under its dialogs.
    LibraryFlow(Velmora& owner, std::function<void(const rt::DisplayObjectPtr&)> place);
    ~LibraryFlow();
    LibraryFlow(const LibraryFlow&) = delete;
    LibraryFlow& operator=(const LibraryFlow&) = delete;

    // Shows the screen with the paintings as they are now.
    void show();
    // Takes the screen away; it lives on until the next show, as the press that closed it may
    // still be on its way.
    void hide();
    // Follows a new stage size.
    void layout();
    // The open screen, null when none is shown.
    std::shared_ptr<userinterface::LibraryScreen> screen() const;

private:
    void refresh();
    userinterface::LibraryGrid::Item workingItem() const;
    userinterface::LibraryGrid::Item itemOf(const history::PaintingLibrary::Document& document) const;
    QString spaceText() const;
    void open(int index);
    void duplicate(int index);
    void askRemove(int index);
    void remove(int index);
    void exportPicture(int index);
    void saveFile(int index);
    void chooseFile();
    void openFile(const QString& path);
    // The library's document of card index; none for the painting on the canvas.
    const history::PaintingLibrary::Document* documentAt(int index) const;

    Velmora& owner_;
    std::function<void(const rt::DisplayObjectPtr&)> place_;
    std::vector<history::PaintingLibrary::Document> documents_;
    std::shared_ptr<userinterface::LibraryScreen> screen_;
    export_::GalleryWriter gallery_;
    // The delete confirmation last opened, and its OK.
    std::weak_ptr<userinterface::dialogs::UIDialog> confirmation_;
    rt::Listener confirmed_;
    // The file chooser last opened; a choice still pending on an older one goes with it.
    std::shared_ptr<rt::FileChooser> chooser_;
    rt::Subscriptions chooserSubscriptions_;
};

} // namespace velmora
