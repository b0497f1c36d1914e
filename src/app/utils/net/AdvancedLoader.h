#pragma once

#include "runtime/core/Record.h"
#include "runtime/services/UrlLoader.h"

#include <memory>

namespace velmora::utils::net {

// A text request that carries what its sender needs when the answer comes: a type ("general"
// unless told) and a record. Answers as rt::UrlLoader does.
class AdvancedLoader : public rt::UrlLoader {
public:
    static inline const QString GENERAL = QStringLiteral("general");

    QString type = GENERAL;
    std::shared_ptr<rt::Record> target_data;

    // Closes the request in flight; nothing more is raised.
    void destroy() { close(); }
};

} // namespace velmora::utils::net
