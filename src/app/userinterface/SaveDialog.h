#pragma once

#include "runtime/display/Sprite.h"
#include "runtime/events/Listener.h"
#include "runtime/events/Subscriptions.h"
#include "runtime/text/TextField.h"

#include <memory>

namespace velmora {
class IVelmora;
}

namespace velmora::utils {
class ImageUploader;
}

namespace velmora::userinterface {

// The overlay over the whole screen while a picture is saved or published, and after: a veil "bg"
// and two faces centred on it. The saving face "is_saving_cl" says that the picture is on its way,
// with "btn1" to cancel; after a failure it says why and offers "btn_retry". The saved face
// "saved_cl" shows the short link with "btn_view_masterpiece" and "btn_copy_link" (both only with a
// link) and "btn_saved_ok". Cancel, OK and retry raise "cancel_document_save",
// "ok_document_save" and "retry_document_save" with bubbling.
class SaveDialog : public rt::Sprite {
public:
    static constexpr double kSavingWidth = 340;
    static constexpr double kSavingHeight = 220;
    static constexpr double kSavedWidth = 360;
    static constexpr double kSavedHeight = 260;

    // Follows the owner's size until destroy(); the saving face shows first, titled for publishing
    // or for saving to a file.
    static std::shared_ptr<SaveDialog> create(IVelmora& owner, bool publishing = true);

    // Keeps the uploader whose picture this dialog shows.
    void init(std::shared_ptr<utils::ImageUploader> uploader);
    // Shows the saved face with url and the buttons that use it; without one, only OK.
    void success(const QString& url = {});
    // What a file save wrote: a picture, or a copy of a time-lapse video.
    enum class Saved { Picture, Video };
    // Shows the saved face of a file save, naming the file and saying what it holds; only OK.
    void savedAs(const QString& path, Saved what = Saved::Picture);
    // Shows on the saving face that saving failed and why; retry offers "btn_retry".
    void fail(const QString& reason, bool retry);
    // Back to the saving face without a failure, as a retry starts.
    void saving();
    // Stops following the owner, forgets the uploader and leaves the parent.
    void destroy();

    const QString& link() const { return link_; }
    // What the dialog shows, as one line: the link (or "saved") on the saved face, "failed: "
    // and the reason after a failure, else "saving".
    QString shown() const;

private:
    explicit SaveDialog(IVelmora& owner) : owner_(&owner) {}
    void build(bool publishing);
    void buildSavingFace(bool publishing);
    void buildSavedFace();
    void listenToButtons();
    void press(const QString& name, std::function<void()> handler);
    void raise(const QString& request);
    void layout();
    void show(const QString& name, bool visible);
    void showSaved(const QString& detail);

    IVelmora* owner_;
    rt::SpritePtr veil_, saving_, saved_;
    rt::TextFieldPtr failure_, linkText_;
    std::shared_ptr<utils::ImageUploader> uploader_;
    QString link_, failed_;
    bool done_ = false;
    rt::Listener resize_, progress_;
    // Last: listeners go before the state their handlers touch.
    rt::Subscriptions subscriptions_;
};

using SaveDialogPtr = std::shared_ptr<SaveDialog>;

} // namespace velmora::userinterface
