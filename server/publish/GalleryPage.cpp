#include "publish/GalleryPage.h"

namespace publish {

QByteArray GalleryPage::html(const QString& id) {
    return QStringLiteral(
               "<!DOCTYPE html>\n"
               "<html><head><meta charset=\"utf-8\">"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
               "<title>Masterpiece</title></head>\n"
               "<body style=\"margin:0;background:#f4f1ea;text-align:center\">\n"
               "<img id=\"picture\" src=\"picture.php?id=%1\" alt=\"Masterpiece\" "
               "style=\"max-width:100%;height:auto\">\n"
               "<p><img id=\"thumbnail\" src=\"thumbnail.php?id=%1\" alt=\"Thumbnail\" width=\"120\"></p>\n"
               "</body></html>\n")
        .arg(id)
        .toUtf8();
}

} // namespace publish
