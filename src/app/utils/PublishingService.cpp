/*
 * Turns launch parameters into the shared publishing settings, then joins scheme, root and path
 * anew on each call, so an address follows the settings in force when it is asked for.
 */
#include "app/utils/PublishingService.h"

#include "app/utils/ImageUploader.h"
#include "app/utils/Protocol.h"
#include "runtime/services/Device.h"

namespace velmora::utils {

namespace {

// The launch parameter, or fallback when it is absent or empty.
QString parameterOr(const char* name, const QString& fallback) {
    const auto given = rt::Device::parameter(QString::fromLatin1(name));
    return given && !given->isEmpty() ? *given : fallback;
}

} // namespace

void PublishingService::configure() {
    root_ = parameterOr("publish_root", DEFAULT_ROOT);
    if (!root_.endsWith(QLatin1Char('/')))
        root_ += QLatin1Char('/');
    Protocol::initForService(parameterOr("protocol", Protocol::DEFAULT), root_);
    ImageUploader::URL = parameterOr("webserver_url", address(QStringLiteral("export.php")));
    ImageUploader::UID = parameterOr("uid", ImageUploader::ANONYMOUS);
}

void PublishingService::reset() {
    root_ = DEFAULT_ROOT;
    Protocol::reset();
    ImageUploader::URL.clear();
    ImageUploader::UID.clear();
}

QString PublishingService::address(const QString& path) {
    return Protocol::CURRENT() + root_ + path;
}

QString PublishingService::galleryPage(const QString& sid) {
    return address(QStringLiteral("gallery.php?id=") + sid);
}

} // namespace velmora::utils
