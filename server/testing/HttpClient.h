#pragma once

#include "testing/HttpExchange.h"

#include <functional>
#include <vector>

namespace publish::testing {

// Sends requests to one port of 127.0.0.1, many in flight at once, each on its own connection (a
// browser's six connections per host would hide what concurrent uploads do to a server).
class HttpClient {
public:
    explicit HttpClient(quint16 port) : port_(port) {}

    // Sends every request, at most concurrency at a time, and waits for all answers (in the order
    // of the requests). answered(n) runs after each answer with the number answered so far.
    std::vector<HttpAnswer> send(const std::vector<HttpRequest>& requests, int concurrency,
                                 const std::function<void(size_t)>& answered = {});
    HttpAnswer send(const HttpRequest& request);
    HttpAnswer get(const QByteArray& target);
    // A JPEG upload as the application sends it.
    static HttpRequest upload(const QByteArray& path, const QString& uid, const QString& sid,
                              const QByteArray& jpeg);

private:
    quint16 port_;
};

} // namespace publish::testing
