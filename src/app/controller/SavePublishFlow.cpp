/*
 * Runs publishing and file saving as chains of callbacks that share one encoder and one dialog.
 * Publishing goes from the encoder to the uploader, then to the shortener, and ends in
 * performPublish; saving goes from the encoder, or a video read from disk, through offerFile to
 * onFileAnswer. Whatever replaces an uploader, shortener or file saver first clears its listeners,
 * so late answers from the old one are not acted on.
 */
#include "app/controller/SavePublishFlow.h"

#include "app/IVelmora.h"
#include "app/events/AdvancedEvent.h"
#include "app/utils/PublishingService.h"
#include "runtime/codecs/Json.h"
#include "runtime/core/Provider.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/DataEvent.h"
#include "runtime/render/Raster.h"
#include "runtime/services/Files.h"
#include "runtime/services/QueryString.h"

#include <QFileInfo>

namespace velmora::controller {

using utils::ImageUploader;

namespace {

const QString SID = QStringLiteral("SID");
const QString CPN = QStringLiteral("cpn");

QString textOf(const rt::Event& event) {
    const auto* data = dynamic_cast<const rt::DataEvent*>(&event);
    return data ? data->text() : QString();
}

QString reasonOf(const rt::Event& event) {
    const auto* advanced = dynamic_cast<const events::AdvancedEvent*>(&event);
    return advanced ? advanced->data().toText() : QString();
}

} // namespace

SavePublishFlow::~SavePublishFlow() {
    if (uploader_)
        uploader_->destroy();
}

// ---- publishing

void SavePublishFlow::share(const std::shared_ptr<rt::Record>& target) {
    if (!target)
        return;
    destroyDialog();
    std::shared_ptr<rt::Raster> picture = context_.picture();
    if (!picture)
        return;
    newDialog();
    // An unchanged picture with a known id skips encoding and upload: the record gets the earlier
    // id and only the short link is asked for again.
    if (!sameAsLast(*picture) || lastSaved_.id.isEmpty()) {
        replaceUploader(target, {});
        // The dialog gets the uploader before encoding starts, so it is already attached when the
        // bytes are sent.
        saveDialog_->init(uploader_);
        encodeAndSend(std::move(picture), {});
    } else {
        target->set(SID, lastSaved_.id);
        askShortLink(target);
    }
    context_.showWorkspace();
}

bool SavePublishFlow::sameAsLast(const rt::Raster& picture) const {
    // Null data, before the first publish, and differing sizes are ruled out before the costlier
    // pixel comparison.
    return lastSaved_.data && lastSaved_.data->width() == picture.width() &&
           lastSaved_.data->height() == picture.height() && lastSaved_.data->equals(picture);
}

// Takes target by value, so that retry can pass the old uploader's own target while that uploader
// is being torn down.
void SavePublishFlow::replaceUploader(std::shared_ptr<rt::Record> target, const QString& sid) {
    uploading_.clear();
    if (uploader_)
        uploader_->destroy();
    uploader_ = std::make_shared<ImageUploader>(std::move(target), sid);
    uploading_.on(*uploader_, ImageUploader::UPLOAD_SUCCESS, [this](rt::Event&) { onUploadSuccess(); });
    uploading_.on(*uploader_, ImageUploader::UPLOAD_FAIL, [this](rt::Event& e) { onUploadFail(reasonOf(e)); });
}

// The uploader keeps the picture as its source from now on, so nothing changes it while it is read.
void SavePublishFlow::encodeAndSend(std::shared_ptr<rt::Raster> picture, const QString& customURL) {
    // Encoding ends later, when another uploader may be in place. The weak pointer identifies the
    // one these bytes were meant for without keeping it alive, and a result for a replaced
    // uploader is dropped.
    const std::weak_ptr<ImageUploader> sending = uploader_;
    encoder_.start(picture, kPublishQuality, [this, sending, picture, customURL](std::optional<QByteArray> bytes) {
        if (sending.lock() != uploader_)
            return;
        if (!bytes) {
            onUploadFail(QStringLiteral("the picture could not be encoded"));
            return;
        }
        // Kept in a member so that retry can send the same bytes without encoding again.
        jpeg_ = std::move(*bytes);
        uploader_->upload(jpeg_, picture, customURL);
    });
}

void SavePublishFlow::retry() {
    // The encoder is shared with saveFile, so a file being encoded also holds back a retry.
    if (!uploader_ || uploader_->uploading() || encoder_.running() || jpeg_.isEmpty() || !saveDialog_)
        return;
    // Fetched before replaceUploader destroys the uploader that holds it.
    const std::shared_ptr<rt::Raster> picture = uploader_->source();
    replaceUploader(uploader_->target(), uploader_->SID());
    saveDialog_->init(uploader_);
    saveDialog_->saving();
    uploader_->upload(jpeg_, picture);
}

void SavePublishFlow::onUploadSuccess() {
    const auto& target = uploader_->target();
    if (!target)
        return;
    // Set only after a successful upload, so a picture that failed never matches in sameAsLast and
    // is sent afresh at the next share.
    lastSaved_ = {uploader_->source(), uploader_->SID()};
    target->set(SID, lastSaved_.id);
    askShortLink(target);
}

// The dialog stays with the reason and a retry; the workspace shows behind it.
void SavePublishFlow::onUploadFail(const QString& reason) {
    if (saveDialog_)
        saveDialog_->fail(reason, true);
    context_.showWorkspace();
}

// Needs "SID" in the record already, since the gallery page is built from it; both callers set it
// just before.
void SavePublishFlow::askShortLink(const std::shared_ptr<rt::Record>& target) {
    const QString page = utils::PublishingService::galleryPage(target->get(SID).toText());
    shortening_.clear();
    shortener_ = std::make_unique<utils::net::AdvancedLoader>();
    shortener_->target_data = target;
    // Capturing the record by value keeps it alive until the shortener answers.
    shortening_.on(*shortener_, rt::Event::COMPLETE, [this, target](rt::Event& e) {
        const QString answer = textOf(e);
        onShortLink(target, &answer);
    });
    // Either error passes a null answer, so publishing still finishes, with the gallery page as
    // its link.
    for (const QString& type : {rt::Event::IO_ERROR, rt::Event::SECURITY_ERROR})
        shortening_.on(*shortener_, type, [this, target](rt::Event&) { onShortLink(target, nullptr); });
    // The page address is encoded because it travels whole as a single query value.
    rt::UrlRequest request = rt::UrlRequest::get(utils::PublishingService::address(QStringLiteral("shortener.php?url=")) +
                                                 rt::QueryString::encode(page));
    request.timeoutMs = ImageUploader::TIMEOUT_MS;
    shortener_->load(request);
}

// An answer that is not JSON, or has no "short_url", leaves the record without "cpn".
void SavePublishFlow::onShortLink(const std::shared_ptr<rt::Record>& target, const QString* answer) {
    shortening_.clear();
    if (answer)
        if (const auto parsed = rt::Json::parse(*answer); parsed && parsed->record())
            if (const rt::Value shortUrl = parsed->record()->get(QStringLiteral("short_url")); shortUrl.isText())
                target->set(CPN, shortUrl);
    performPublish(*target);
}

// The saved face shows the short link, or the gallery page when there is none.
void SavePublishFlow::performPublish(const rt::Record& target) {
    if (!saveDialog_)
        return;
    const rt::Value link = target.get(CPN);
    saveDialog_->success(link.isText() ? link.toText() : utils::PublishingService::galleryPage(target.get(SID).toText()));
}

// Uses the same uploader_ as publishing, so a publish still under way is given up when a thumbnail
// is sent.
void SavePublishFlow::uploadThumbnail(const std::shared_ptr<rt::Raster>& picture,
                                      const std::shared_ptr<rt::Record>& target, const QString& sid) {
    uploading_.clear();
    if (uploader_)
        uploader_->destroy();
    uploader_ = std::make_shared<ImageUploader>(target, sid);
    // Does nothing on purpose: a thumbnail must not become lastSaved_, set "SID" or ask for a
    // short link.
    uploading_.on(*uploader_, ImageUploader::UPLOAD_SUCCESS, [](rt::Event&) {});
    encodeAndSend(picture, utils::PublishingService::address(QStringLiteral("thumbnail.php")));
}

void SavePublishFlow::close() {
    context_.showWorkspace();
    uploading_.clear();
    // Needed besides the check in encodeAndSend: once the uploader is gone, its expired weak
    // pointer and the reset uploader_ are both null and compare equal. This also stops an encoding
    // begun by saveFile.
    encoder_.cancel();
    if (uploader_)
        uploader_->destroy();
    uploader_.reset();
    shortening_.clear();
    shortener_.reset();
    // With no bytes left, a later retry returns at once.
    jpeg_.clear();
    destroyDialog();
}

void SavePublishFlow::newDialog(bool publishing) {
    saveDialog_ = userinterface::SaveDialog::create(context_.owner, publishing);
    context_.host.addChild(saveDialog_);
}

void SavePublishFlow::destroyDialog() {
    if (saveDialog_)
        saveDialog_->destroy();
    saveDialog_.reset();
}

// ---- saving to a file

void SavePublishFlow::saveFile() {
    std::shared_ptr<rt::Raster> picture = context_.picture();
    if (!picture)
        return;
    encoder_.start(std::move(picture), kFileQuality, [this](std::optional<QByteArray> bytes) {
        // A failed encoding ends here, without a chooser or a dialog.
        if (bytes)
            offerFile(*bytes, PROPOSED_NAME, userinterface::SaveDialog::Saved::Picture);
    });
}

void SavePublishFlow::saveVideo(const QString& path) {
    // Only the last part of the path is proposed: "movies/clip.mp4" is offered as "clip.mp4".
    if (const std::optional<QByteArray> bytes = rt::Files::read(path))
        offerFile(*bytes, QFileInfo(path).fileName(), userinterface::SaveDialog::Saved::Video);
}

void SavePublishFlow::offerFile(const QByteArray& bytes, const QString& proposedName,
                                userinterface::SaveDialog::Saved what) {
    // Remembered because the answer comes later and onFileAnswer must still tell a picture from a
    // video.
    offered_ = what;
    fileSaving_.clear();
    saveFileReference_ = rt::Provider<rt::FileSaver>::make();
    for (const QString& type : {rt::Event::COMPLETE, rt::Event::IO_ERROR})
        fileSaving_.on(*saveFileReference_, type, [this](rt::Event& e) { onFileAnswer(e); });
    // Called after the listeners are in place, so that even an immediate answer is heard.
    saveFileReference_->save(bytes, proposedName);
}

// A cancelled chooser shows nothing; a file that could not be written says so.
void SavePublishFlow::onFileAnswer(rt::Event& event) {
    fileSaving_.clear();
    destroyDialog();
    newDialog(false);
    if (event.type() == rt::Event::COMPLETE)
        saveDialog_->savedAs(textOf(event), offered_);
    else
        saveDialog_->fail(textOf(event), false);
}

} // namespace velmora::controller
