#pragma once

#include "runtime/render/Raster.h"

#include <QString>
#include <map>
#include <memory>

namespace velmora::utils {

// Pictures of the interface by resource name: those drawn at start-up and registered here, then
// the pictures found under that name in the application folder, each read once.
class PictureResources {
public:
    static void add(const QString& name, std::shared_ptr<rt::Raster> picture);
    // The picture under name, or null when there is none.
    static std::shared_ptr<rt::Raster> get(const QString& name);

private:
    static inline std::map<QString, std::shared_ptr<rt::Raster>> pictures_;
};

} // namespace velmora::utils
