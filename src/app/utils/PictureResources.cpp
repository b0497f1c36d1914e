/*
 * Serves interface pictures from one shared map, falling back to a file decoded from the
 * application folder; since the map is asked first, a picture passed to add() wins over a file of
 * that name.
 */
#include "app/utils/PictureResources.h"

#include "runtime/codecs/ImageCodec.h"
#include "runtime/services/Files.h"
#include "runtime/services/Folders.h"

namespace velmora::utils {

void PictureResources::add(const QString& name, std::shared_ptr<rt::Raster> picture) {
    pictures_[name] = std::move(picture);
}

std::shared_ptr<rt::Raster> PictureResources::get(const QString& name) {
    if (name.isEmpty())
        return nullptr;
    if (const auto found = pictures_.find(name); found != pictures_.end())
        return found->second;
    // Names come from the configuration; only plain names inside the application folder are read.
    if (name.contains(QLatin1String("..")))
        return nullptr;
    const auto bytes = rt::Files::read(rt::Folders::insideApplication(name));
    const auto image = bytes ? rt::ImageCodec::decode(*bytes) : std::nullopt;
    std::shared_ptr<rt::Raster> picture = image ? rt::Raster::fromImage(*image) : nullptr;
    // A failed load is stored as null too, so the name is not read from disk again unless add()
    // replaces the entry.
    pictures_[name] = picture;
    return picture;
}

} // namespace velmora::utils
