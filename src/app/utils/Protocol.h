#pragma once

#include <QString>

namespace velmora::utils {

// The scheme prefix put in front of every address of the publishing service.
class Protocol {
public:
    static inline const QString DEFAULT = QStringLiteral("https://");
    static inline const QString FACEBOOK_SHARE = QStringLiteral("https://");

    // The prefix in use: "https://" unless init() took another.
    static const QString& CURRENT() { return current_protocol_; }
    // Takes the prefix of the address the application was loaded from, up to and including "://";
    // an address without a scheme leaves the prefix as it is.
    static void init(const QString& loaderUrl);

    // Takes requested ("https://" or "http://") for a service at root ("HOST:PORT/"): plain http
    // only reaches this machine (127.0.0.1, localhost), anything else keeps or gets "https://".
    static void initForService(const QString& requested, const QString& root);
    // Whether root names this machine.
    static bool isLoopback(const QString& root);

    // For tests: back to "https://".
    static void reset() { current_protocol_ = DEFAULT; }

private:
    static inline QString current_protocol_ = DEFAULT;
};

} // namespace velmora::utils
