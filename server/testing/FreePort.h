#pragma once

#include <QtGlobal>

namespace publish::testing {

// A TCP port of 127.0.0.1 that was free a moment ago, for servers that cannot pick their own and
// say which (PostgreSQL, HAProxy).
class FreePort {
public:
    static quint16 take();
};

} // namespace publish::testing
