#include "publish/UploadForm.h"

#include "publish/JpegBytes.h"
#include "publish/PictureId.h"
#include "publish/QueryValue.h"

#include <algorithm>

namespace publish {

namespace {

bool hasControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

Refusal badRequest(const QString& message) {
    return Refusal(Refusal::Status::BadRequest, message);
}

} // namespace

std::variant<QString, Refusal> UploadForm::uid(const QUrlQuery& query) {
    auto value = QueryValue::single(query, QStringLiteral("uid"));
    if (auto* text = std::get_if<QString>(&value)) {
        if (text->isEmpty())
            return badRequest(QStringLiteral("uid is empty"));
        if (text->size() > maxUidLength)
            return badRequest(QStringLiteral("uid is longer than %1 characters").arg(maxUidLength));
        if (hasControlCharacter(*text))
            return badRequest(QStringLiteral("uid holds a control character"));
    }
    return value;
}

std::variant<QString, Refusal> UploadForm::sid(const QUrlQuery& query) {
    auto value = QueryValue::single(query, QStringLiteral("sid"));
    if (auto* text = std::get_if<QString>(&value); text && !PictureId::isValid(*text))
        return badRequest(QStringLiteral("sid is not a picture id"));
    return value;
}

std::optional<Refusal> UploadForm::checkType(const QUrlQuery& query) {
    auto value = QueryValue::single(query, QStringLiteral("type"));
    if (auto* refusal = std::get_if<Refusal>(&value))
        return *refusal;
    if (std::get<QString>(value) != QLatin1String("image"))
        return badRequest(QStringLiteral("type is not image"));
    return std::nullopt;
}

std::optional<Refusal> UploadForm::checkBody(const QHttpServerRequest& request, qsizetype maxBodyBytes) {
    const QByteArray type = request.value("Content-Type").split(';').first().trimmed().toLower();
    if (type != "application/octet-stream" && type != "image/jpeg")
        return Refusal(Refusal::Status::UnsupportedMediaType,
                       QStringLiteral("the body must be application/octet-stream or image/jpeg"));
    if (request.body().size() > maxBodyBytes)
        return Refusal(Refusal::Status::PayloadTooLarge,
                       QStringLiteral("the picture is larger than %1 bytes").arg(maxBodyBytes));
    if (!JpegBytes::isJpeg(request.body()))
        return badRequest(QStringLiteral("the body is not a whole JPEG picture"));
    return std::nullopt;
}

std::variant<Upload, Refusal> UploadForm::read(const QHttpServerRequest& request, PictureKind kind,
                                               qsizetype maxBodyBytes) {
    const QUrlQuery query = request.query();
    auto user = uid(query);
    if (auto* refusal = std::get_if<Refusal>(&user))
        return *refusal;
    auto id = sid(query);
    if (auto* refusal = std::get_if<Refusal>(&id))
        return *refusal;
    if (auto refusal = checkType(query))
        return *refusal;
    if (auto refusal = checkBody(request, maxBodyBytes))
        return *refusal;
    return Upload{kind, std::get<QString>(user), std::get<QString>(id), request.body()};
}

} // namespace publish
