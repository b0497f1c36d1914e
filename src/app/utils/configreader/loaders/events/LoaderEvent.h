#pragma once

#include "app/events/AdvancedEvent.h"

namespace velmora::utils::configreader::loaders::events {

// What a configuration loader reports: "ready" without data, or "error" with the failure's text.
class LoaderEvent : public velmora::events::AdvancedEvent {
public:
    explicit LoaderEvent(QString type, rt::Value data = {});

    static inline const QString READY = QStringLiteral("ready");
    static inline const QString ERROR = QStringLiteral("error");
};

} // namespace velmora::utils::configreader::loaders::events
