#pragma once

#include "app/utils/net/AdvancedLoader.h"
#include "runtime/core/Record.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/events/Subscriptions.h"

#include <QByteArray>
#include <memory>

namespace rt {
class Raster;
}

namespace velmora::utils {

// Sends one picture to the publishing service: a POST of the JPEG bytes as the whole body to
// URL?uid=UID&sid=SID&type=image, every value percent-encoded. Raises an AdvancedEvent
// "upload_success" when the service stored it, "upload_fail" (data: the reason as text) when the
// service cannot be reached, refuses it with an error status or does not answer within TIMEOUT_MS;
// nothing after destroy(). Then it closes its request.
class ImageUploader : public rt::EventDispatcher {
public:
    static inline const QString UPLOAD_SUCCESS = QStringLiteral("upload_success");
    static inline const QString UPLOAD_FAIL = QStringLiteral("upload_fail");
    // Listened for by the save dialog; no upload reports progress.
    static inline const QString UPLOAD_PROGRESS = QStringLiteral("upload_progress");
    static inline const QString ANONYMOUS = QStringLiteral("anonymous");
    static constexpr int kIdLengths[] = {8, 8, 9, 10};

    // The upload address and the user id sent with every upload, set as the controller starts.
    static inline QString URL;
    static inline QString UID;
    // How long a transfer may stall before the upload fails.
    static inline int TIMEOUT_MS = 60000;

    // Keeps target for the caller; the picture id is sid, or a new one when sid is empty.
    explicit ImageUploader(std::shared_ptr<rt::Record> target = {}, QString sid = {});
    ~ImageUploader() override;

    // A new picture id: four random groups of 8, 8, 9 and 10 characters joined by "-".
    static QString newId();
    // customURL (URL when empty) + "?uid=" UID + "&sid=" SID, then the fields of data as text.
    QString getURL(const rt::Record& data = {}, const QString& customURL = {}) const;
    // Sends jpeg to getURL({type: "image"}, customURL); keeps source, the picture it shows.
    void upload(QByteArray jpeg, std::shared_ptr<rt::Raster> source, const QString& customURL = {});
    // No event is raised from now on; the request in flight is closed.
    void destroy();

    const QString& SID() const { return sid_; }
    const std::shared_ptr<rt::Record>& target() const { return target_; }
    const std::shared_ptr<rt::Raster>& source() const { return source_; }
    bool isOn() const { return isOn_; }
    // True between upload() and its answer.
    bool uploading() const { return loader_ != nullptr; }

private:
    void answered(const QString& type, const QString& reason);

    QString sid_;
    std::shared_ptr<rt::Record> target_;
    std::shared_ptr<rt::Raster> source_;
    bool isOn_ = true;
    std::unique_ptr<net::AdvancedLoader> loader_;
    rt::Subscriptions listening_;
};

} // namespace velmora::utils
