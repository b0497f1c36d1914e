#pragma once

#include "publish/PictureKind.h"
#include "publish/Refusal.h"

#include <QByteArray>
#include <QHttpServerRequest>
#include <QString>
#include <QUrlQuery>
#include <optional>
#include <variant>

namespace publish {

// An upload that passed every check: who sent it, under which id, and the whole JPEG.
struct Upload {
    PictureKind kind;
    QString uid;
    QString sid;
    QByteArray jpeg;
};

// Reads an upload request (query uid, sid and type=image; the JPEG as the raw body) and refuses it
// unless every part is well formed, before anything is stored.
class UploadForm {
public:
    // The longest user id kept, in characters.
    static constexpr qsizetype maxUidLength = 256;

    // The upload, or the refusal naming the first part that is wrong.
    static std::variant<Upload, Refusal> read(const QHttpServerRequest& request, PictureKind kind,
                                              qsizetype maxBodyBytes);

private:
    static std::variant<QString, Refusal> uid(const QUrlQuery& query);
    static std::variant<QString, Refusal> sid(const QUrlQuery& query);
    static std::optional<Refusal> checkType(const QUrlQuery& query);
    static std::optional<Refusal> checkBody(const QHttpServerRequest& request, qsizetype maxBodyBytes);
};

} // namespace publish
