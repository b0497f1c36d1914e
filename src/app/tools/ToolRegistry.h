#pragma once

#include <QString>

namespace velmora::tools {

class ToolClass;

// The tool types by the ids of the tools file. A type joins the table when its tool is built; until
// then selecting its id leaves no type active, so touches start nothing.
class ToolRegistry {
public:
    // The type that selecting `id` makes active; null for an id without one.
    static ToolClass* typeOf(const QString& id);
    // Whether getToolById builds tools for `id`: every id with a type except "picker".
    static bool builds(const QString& id);
};

} // namespace velmora::tools
