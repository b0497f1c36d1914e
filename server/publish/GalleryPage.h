#pragma once

#include <QByteArray>
#include <QString>

namespace publish {

// The public page of a published picture: the picture and its thumbnail, by addresses relative to
// the page so that it works behind any host or balancer.
class GalleryPage {
public:
    // The page's HTML for a checked picture id (ids hold only letters, digits and "-").
    static QByteArray html(const QString& id);
};

} // namespace publish
