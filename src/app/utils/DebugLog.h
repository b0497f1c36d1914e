#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(velmoraLog)

namespace velmora::utils {

// Short progress and diagnostic lines ("load config", "create", "exiting") for developers; the user
// never sees them. They go to Qt's debug output under the category "velmora".
class DebugLog {
public:
    // Writes one line.
    static void write(const QString& line);
};

} // namespace velmora::utils
