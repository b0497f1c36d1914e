#pragma once

#include <QString>

namespace velmora::utils {

// Where pictures are published: Protocol::CURRENT() + the service root + a path. The root is the
// launch parameter "publish_root" ("HOST:PORT/") or DEFAULT_ROOT; the scheme the parameter
// "protocol" (see Protocol::initForService).
class PublishingService {
public:
    // The reference service's own address when started without settings.
    static inline const QString DEFAULT_ROOT = QStringLiteral("127.0.0.1:8080/");

    // Reads the launch parameters "publish_root", "protocol", "webserver_url" and "uid" into the
    // scheme, the root and the uploader's address and user id. Called as the controller starts.
    static void configure();
    // For tests: the default root and scheme, no upload address or user id.
    static void reset();
    static const QString& root() { return root_; }
    // The address of a path under the root.
    static QString address(const QString& path);
    // The public page of the picture sid.
    static QString galleryPage(const QString& sid);

private:
    static inline QString root_ = DEFAULT_ROOT;
};

} // namespace velmora::utils
