/*
 * Posts one picture and turns the loader's outcome into a success or failure event. upload()
 * builds the address, wires three outcome listeners to a fresh loader and sends; answered() takes
 * the loader down and then reports. destroy() switches reporting off for good, because nothing
 * here sets isOn_ again.
 */
#include "app/utils/ImageUploader.h"

#include "app/events/AdvancedEvent.h"
#include "app/utils/Utils.h"
#include "runtime/events/DataEvent.h"
#include "runtime/render/Raster.h"
#include "runtime/services/QueryString.h"

#include <QStringList>

namespace velmora::utils {


ImageUploader::ImageUploader(std::shared_ptr<rt::Record> target, QString sid)
    : sid_(sid.isEmpty() ? newId() : std::move(sid)), target_(std::move(target)) {}

ImageUploader::~ImageUploader() {
    destroy();
}

QString ImageUploader::newId() {
    QStringList groups;
    // Groups of 8, 8, 9 and 10 characters with three hyphens make an id of 38.
    for (const int length : kIdLengths)
        groups << Utils::getRandom(length);
    return groups.join(QLatin1Char('-'));
}

QString ImageUploader::getURL(const rt::Record& data, const QString& customURL) const {
    rt::QueryString query;
    query.add(QStringLiteral("uid"), UID).add(QStringLiteral("sid"), sid_);
    for (const auto& [name, value] : data.fields())
        query.add(name, value.toText());
    return (customURL.isEmpty() ? URL : customURL) + QLatin1Char('?') + query.toString();
}

void ImageUploader::upload(QByteArray jpeg, std::shared_ptr<rt::Raster> source, const QString& customURL) {
    source_ = std::move(source);
    // Detach from an earlier loader before the next line destroys it, so an upload still in flight
    // is dropped without an event.
    listening_.clear();
    loader_ = std::make_unique<net::AdvancedLoader>();
    for (const QString& type : {rt::Event::COMPLETE, rt::Event::IO_ERROR, rt::Event::SECURITY_ERROR})
        listening_.on(*loader_, type, [this](rt::Event& event) {
            answered(event.type(), static_cast<const rt::DataEvent&>(event).text());
        });
    rt::UrlRequest request = rt::UrlRequest::post(getURL({{QStringLiteral("type"), QStringLiteral("image")}}, customURL),
                                                  std::move(jpeg), QStringLiteral("application/octet-stream"));
    request.timeoutMs = TIMEOUT_MS;
    loader_->load(request);
}

void ImageUploader::destroy() {
    isOn_ = false;
    listening_.clear();
    // Null before the first upload and after an answer.
    if (loader_)
        loader_->destroy();
    loader_.reset();
}

// The answer's body is not read: a completed request means the picture is stored.
void ImageUploader::answered(const QString& type, const QString& reason) {
    listening_.clear();
    // A dispatcher may go inside its own dispatch: no further listener of it runs.
    loader_.reset();
    const bool stored = type == rt::Event::COMPLETE;
    // loader_ is already null here, so a listener sees uploading() as false, and a new upload() it
    // starts is not torn down afterwards.
    if (isOn_)
        dispatchEvent(events::AdvancedEvent(stored ? UPLOAD_SUCCESS : UPLOAD_FAIL, stored ? rt::Value() : rt::Value(reason)));
}

} // namespace velmora::utils
