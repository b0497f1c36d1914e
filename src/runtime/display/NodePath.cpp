/*
 * Resolves a dotted path with one breadth-first search per name, each starting at the node the
 * last name found. A match is final: "a.b" gives null when the nearest a has no b, even if a
 * farther a has one.
 */
#include "runtime/display/NodePath.h"

#include "runtime/display/DisplayObjectContainer.h"

#include <QStringList>
#include <deque>

namespace rt {

DisplayObjectPtr NodePath::findDescendant(const DisplayObject& node, const QString& name) {
    std::deque<const DisplayObject*> waiting{&node};
    while (!waiting.empty()) {
        const auto* container = dynamic_cast<const DisplayObjectContainer*>(waiting.front());
        waiting.pop_front();
        if (!container)
            continue;
        for (const DisplayObjectPtr& child : container->children()) {
            if (child->name() == name)
                return child;
            // The queue may hold raw pointers because the containers still own these children.
            waiting.push_back(child.get());
        }
    }
    return nullptr;
}

DisplayObjectPtr NodePath::find(const DisplayObject& root, const QString& path) {
    const QStringList names = path.split(QLatin1Char('.'));
    DisplayObjectPtr node;
    for (const QString& name : names) {
        if (name.isEmpty())
            return nullptr;
        node = findDescendant(node ? *node : root, name);
        if (!node)
            return nullptr;
    }
    return node;
}

} // namespace rt
