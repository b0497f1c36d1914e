#pragma once

#include "runtime/display/DisplayObject.h"

#include <QString>

namespace rt {

// Finds nodes by a dotted path of instance names, such as "bottom.toolset_cl.btn_brush". Each name is
// looked for among the descendants of the node found so far, nearest first (breadth-first, then in
// child order), so a path may skip unnamed or uninteresting levels between its names.
class NodePath {
public:
    // The node at path below root; null when a name finds nothing or the path has an empty name.
    static DisplayObjectPtr find(const DisplayObject& root, const QString& path);
    // The nearest descendant of node called name; null when there is none.
    static DisplayObjectPtr findDescendant(const DisplayObject& node, const QString& name);
};

} // namespace rt
