/*
 * Sends lines to Qt's debug stream without quotes, under one category that logging rules can
 * switch.
 */
#include "app/utils/DebugLog.h"

Q_LOGGING_CATEGORY(velmoraLog, "velmora")

namespace velmora::utils {

void DebugLog::write(const QString& line) {
    qCDebug(velmoraLog).noquote() << line;
}

} // namespace velmora::utils
