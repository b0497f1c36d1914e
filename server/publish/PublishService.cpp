#include "publish/PublishService.h"

#include "publish/GalleryAddress.h"
#include "publish/GalleryPage.h"
#include "publish/PictureId.h"
#include "publish/QueryValue.h"
#include "publish/UploadForm.h"

#include <QJsonObject>

namespace publish {

namespace {

using Status = QHttpServerResponse::StatusCode;

Refusal storageFailure() {
    return Refusal(Status::ServiceUnavailable, QStringLiteral("storage unavailable, try again"));
}

Refusal notPublished() {
    return Refusal(Status::NotFound, QStringLiteral("no picture under that id"));
}

QHttpServerResponse plain(const QByteArray& text) {
    return QHttpServerResponse("text/plain; charset=utf-8", text + '\n');
}

QHttpServerResponse redirect(const QString& location) {
    QHttpServerResponse response("text/plain; charset=utf-8", QByteArray("see ") + location.toUtf8() + '\n',
                                 Status::Found);
    response.setHeader("Location", location.toUtf8());
    return response;
}

// A lookup's failure as the answer: 404 when nothing is there, 503 when storage failed.
template <typename T> Refusal lookupRefusal(const Lookup<T>& lookup, Refusal missing) {
    return lookup.state == Lookup<T>::State::Failed ? storageFailure() : missing;
}

} // namespace

void PublishService::install(QHttpServer& server) {
    route(server, QStringLiteral("/export.php"),
          {{Method::Post, [this](const auto& request) { return upload(request, PictureKind::Picture); }}});
    route(server, QStringLiteral("/thumbnail.php"),
          {{Method::Post, [this](const auto& request) { return upload(request, PictureKind::Thumbnail); }},
           {Method::Get, [this](const auto& request) { return image(request, PictureKind::Thumbnail); }}});
    route(server, QStringLiteral("/picture.php"),
          {{Method::Get, [this](const auto& request) { return image(request, PictureKind::Picture); }}});
    route(server, QStringLiteral("/gallery.php"),
          {{Method::Get, [this](const auto& request) { return page(request); }}});
    route(server, QStringLiteral("/shortener.php"),
          {{Method::Get, [this](const auto& request) { return shorten(request); }}});
    server.route(
        GalleryAddress::linkPrefix() + QStringLiteral("<arg>"),
        [this](const QString& code, const QHttpServerRequest& request) {
            if (request.method() != Method::Get)
                return Refusal(Status::MethodNotAllowed, QStringLiteral("method not allowed")).response();
            return follow(code);
        });
    server.setMissingHandler([](const QHttpServerRequest&, QHttpServerResponder&& responder) {
        Refusal(Status::NotFound, QStringLiteral("no such page")).response().write(std::move(responder));
    });
}

void PublishService::route(QHttpServer& server, const QString& path, std::vector<Route> routes) {
    server.route(path, [routes = std::move(routes)](const QHttpServerRequest& request) {
        for (const Route& route : routes)
            if (route.method == request.method())
                return route.handler(request);
        return Refusal(Status::MethodNotAllowed, QStringLiteral("method not allowed")).response();
    });
}

QHttpServerResponse PublishService::upload(const QHttpServerRequest& request, PictureKind kind) {
    auto form = UploadForm::read(request, kind, maxBodyBytes_);
    if (auto* refusal = std::get_if<Refusal>(&form))
        return refusal->response();
    switch (gallery_.store(std::get<Upload>(form))) {
    case Gallery::Outcome::Stored:
        return plain("stored");
    case Gallery::Outcome::Taken:
        return Refusal(Status::Conflict, QStringLiteral("sid belongs to another uid")).response();
    case Gallery::Outcome::Failed:
        break;
    }
    return storageFailure().response();
}

std::variant<QString, Refusal> PublishService::publishedId(const QHttpServerRequest& request) {
    auto id = QueryValue::single(request.query(), QStringLiteral("id"));
    const QString* text = std::get_if<QString>(&id);
    if (!text)
        return id;
    if (!PictureId::isValid(*text))
        return Refusal(Status::BadRequest, QStringLiteral("id is not a picture id"));
    if (auto refusal = unpublished(*text))
        return *refusal;
    return id;
}

std::optional<Refusal> PublishService::unpublished(const QString& id) {
    const Lookup<bool> known = gallery_.hasPicture(id);
    if (known.state != Lookup<bool>::State::Found)
        return lookupRefusal(known, notPublished());
    return std::nullopt;
}

QHttpServerResponse PublishService::image(const QHttpServerRequest& request, PictureKind kind) {
    auto id = publishedId(request);
    if (auto* refusal = std::get_if<Refusal>(&id))
        return refusal->response();
    Lookup<QByteArray> bytes = gallery_.image(std::get<QString>(id), kind);
    if (bytes.state == Lookup<QByteArray>::State::Missing && kind == PictureKind::Thumbnail)
        bytes = gallery_.image(std::get<QString>(id), PictureKind::Picture);
    if (bytes.state != Lookup<QByteArray>::State::Found)
        return lookupRefusal(bytes, notPublished()).response();
    return QHttpServerResponse("image/jpeg", bytes.value);
}

QHttpServerResponse PublishService::page(const QHttpServerRequest& request) {
    auto id = publishedId(request);
    if (auto* refusal = std::get_if<Refusal>(&id))
        return refusal->response();
    return QHttpServerResponse("text/html; charset=utf-8", GalleryPage::html(std::get<QString>(id)));
}

QHttpServerResponse PublishService::shorten(const QHttpServerRequest& request) {
    auto url = QueryValue::single(request.query(), QStringLiteral("url"));
    if (auto* refusal = std::get_if<Refusal>(&url))
        return refusal->response();
    const QByteArray host = request.value("Host");
    auto id = GalleryAddress::pictureOf(std::get<QString>(url), host);
    if (auto* refusal = std::get_if<Refusal>(&id))
        return refusal->response();
    if (auto refusal = unpublished(std::get<QString>(id)))
        return refusal->response();
    const Lookup<QString> code = links_.codeFor(std::get<QString>(id));
    if (code.state != Lookup<QString>::State::Found)
        return storageFailure().response();
    return QJsonObject{{"short_url", GalleryAddress::shortLink(std::get<QString>(url), host, code.value)}};
}

QHttpServerResponse PublishService::follow(const QString& code) {
    if (!LinkShortener::isCode(code))
        return Refusal(Status::NotFound, QStringLiteral("no such short link")).response();
    const Lookup<QString> id = links_.idFor(code);
    if (id.state != Lookup<QString>::State::Found)
        return lookupRefusal(id, Refusal(Status::NotFound, QStringLiteral("no such short link"))).response();
    return redirect(GalleryAddress::pagePath(id.value));
}

} // namespace publish
