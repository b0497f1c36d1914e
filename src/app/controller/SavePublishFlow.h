#pragma once

#include "app/export/BackgroundJpeg.h"
#include "app/userinterface/SaveDialog.h"
#include "app/utils/ImageUploader.h"
#include "app/utils/net/AdvancedLoader.h"
#include "runtime/core/Record.h"
#include "runtime/events/Subscriptions.h"
#include "runtime/platform/FileSaver.h"

#include <functional>
#include <memory>

namespace rt {
class Raster;
class Sprite;
} // namespace rt

namespace velmora {
class IVelmora;
}

namespace velmora::controller {

// The controller's ways out for a picture besides the gallery: a JPEG file where the user picks,
// and publishing to the service with a short link. At most one uploader and one save dialog exist.
//
// Publishing (share):
//  1. The composed picture is taken. Unless it equals the last published one pixel for pixel (and
//     that one has an id), a new uploader with a new id sends it, encoded at quality 92 on a worker.
//  2. Upload success: lastSavedData becomes that picture and its id; the record gets "SID".
//     Failure: the dialog says why and offers a retry of the same bytes under the same id.
//  3. The shortener is asked for the gallery page; its "short_url" goes into the record's "cpn".
//  4. The saved face shows the short link, or the gallery page when the shortener did not answer.
// Saving to a file (saveFile): the picture at quality 99 goes to the platform's save chooser under
// "masterpiece.jpg"; once written, the saved face shows; a file not written says so. A finished
// time-lapse video goes the same way (saveVideo), under its gallery name.
class SavePublishFlow {
public:
    static constexpr int kPublishQuality = 92;
    static constexpr int kFileQuality = 99;
    static inline const QString PROPOSED_NAME = QStringLiteral("masterpiece.jpg");

    // The last picture published and its id.
    struct LastSaved {
        std::shared_ptr<rt::Raster> data;
        QString id;
    };
    struct Context {
        // Where the save dialog goes, and whose size it follows.
        rt::Sprite& host;
        IVelmora& owner;
        // The composed picture now; null when there is none.
        std::function<std::shared_ptr<rt::Raster>()> picture;
        std::function<void()> showWorkspace;
    };

    explicit SavePublishFlow(Context context) : context_(std::move(context)) {}
    ~SavePublishFlow();

    // "share_masterpiece": publishes for target; nothing happens without one.
    void share(const std::shared_ptr<rt::Record>& target);
    // "retry_document_save": sends the failed upload again.
    void retry();
    // "cancel_document_save", "ok_document_save": the workspace shows, the uploader and the dialog go.
    void close();
    // Sends picture as the thumbnail of sid (a new id when empty) for target.
    void uploadThumbnail(const std::shared_ptr<rt::Raster>& picture, const std::shared_ptr<rt::Record>& target,
                         const QString& sid = {});
    // Step 4 of "save_velmora": the picture goes to the save chooser.
    void saveFile();
    // A copy of the video file at path goes to the save chooser; nothing happens when it cannot be read.
    void saveVideo(const QString& path);

    const LastSaved& lastSavedData() const { return lastSaved_; }
    const userinterface::SaveDialogPtr& saveDialog() const { return saveDialog_; }
    const std::shared_ptr<utils::ImageUploader>& uploader() const { return uploader_; }

private:
    void newDialog(bool publishing = true);
    void destroyDialog();
    bool sameAsLast(const rt::Raster& picture) const;
    void replaceUploader(std::shared_ptr<rt::Record> target, const QString& sid);
    void encodeAndSend(std::shared_ptr<rt::Raster> picture, const QString& customURL);
    void send(const QString& customURL);
    void onUploadSuccess();
    void onUploadFail(const QString& reason);
    void askShortLink(const std::shared_ptr<rt::Record>& target);
    void onShortLink(const std::shared_ptr<rt::Record>& target, const QString* answer);
    void performPublish(const rt::Record& target);
    void offerFile(const QByteArray& bytes, const QString& proposedName, userinterface::SaveDialog::Saved what);
    void onFileAnswer(rt::Event& event);

    Context context_;
    LastSaved lastSaved_;
    userinterface::SaveDialogPtr saveDialog_;
    std::shared_ptr<utils::ImageUploader> uploader_;
    std::shared_ptr<rt::FileSaver> saveFileReference_;
    // What the save chooser was offered last.
    userinterface::SaveDialog::Saved offered_ = userinterface::SaveDialog::Saved::Picture;
    std::unique_ptr<utils::net::AdvancedLoader> shortener_;
    export_::BackgroundJpeg encoder_;
    // The bytes of the upload in flight or failed, for a retry.
    QByteArray jpeg_;
    // Last: listeners go before the state their handlers touch.
    rt::Subscriptions uploading_, shortening_, fileSaving_;
};

} // namespace velmora::controller
