/*
 * Hands an event's type and optional data, moved rather than copied, to AdvancedEvent.
 */
#include "app/utils/configreader/loaders/events/LoaderEvent.h"

namespace velmora::utils::configreader::loaders::events {

LoaderEvent::LoaderEvent(QString type, rt::Value data) : AdvancedEvent(std::move(type), std::move(data)) {}

} // namespace velmora::utils::configreader::loaders::events
