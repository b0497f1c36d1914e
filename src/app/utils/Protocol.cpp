#include "app/utils/Protocol.h"

namespace velmora::utils {

void Protocol::init(const QString& loaderUrl) {
    static const QString separator = QStringLiteral("://");
    const qsizetype at = loaderUrl.indexOf(separator);
    if (at > 0)
        current_protocol_ = loaderUrl.left(at + separator.size());
}

} // namespace velmora::utils
