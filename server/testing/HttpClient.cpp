#include "testing/HttpClient.h"

#include <QEventLoop>
#include <QUrl>
#include <list>

namespace publish::testing {

std::vector<HttpAnswer> HttpClient::send(const std::vector<HttpRequest>& requests, int concurrency,
                                         const std::function<void(size_t)>& answered) {
    std::vector<HttpAnswer> answers(requests.size());
    std::list<HttpExchange> inFlight;
    size_t next = 0;
    size_t done = 0;
    QEventLoop loop;
    std::function<void()> launch = [&] {
        const size_t index = next++;
        inFlight.emplace_back(port_, requests[index], [&, index](const HttpAnswer& answer) {
            answers[index] = answer;
            ++done;
            if (answered)
                answered(done);
            if (next < requests.size())
                launch();
            else if (done == requests.size())
                loop.quit();
        });
    };
    while (next < requests.size() && next < size_t(concurrency))
        launch();
    if (!requests.empty())
        loop.exec();
    return answers;
}

HttpAnswer HttpClient::send(const HttpRequest& request) {
    return send(std::vector<HttpRequest>{request}, 1).front();
}

HttpAnswer HttpClient::get(const QByteArray& target) {
    return send(HttpRequest{"GET", target, {}, {}, {}});
}

HttpRequest HttpClient::upload(const QByteArray& path, const QString& uid, const QString& sid,
                               const QByteArray& jpeg) {
    const QByteArray query =
        "?uid=" + QUrl::toPercentEncoding(uid) + "&sid=" + QUrl::toPercentEncoding(sid) + "&type=image";
    return HttpRequest{"POST", path + query, "application/octet-stream", jpeg, {}};
}

} // namespace publish::testing
