#include "publish/Refusal.h"

namespace publish {

QHttpServerResponse Refusal::response() const {
    return QHttpServerResponse("text/plain; charset=utf-8", (message_ + QLatin1Char('\n')).toUtf8(), status_);
}

} // namespace publish
