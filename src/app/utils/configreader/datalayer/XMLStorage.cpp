/*
 * Turns a pugixml node into storage entries by recursion. The constructor hands its node to
 * extractStorage(), which files what it finds through putEntry(), and an element that does not
 * start with text is wrapped in another XMLStorage that repeats the process one level down.
 */
#include "app/utils/configreader/datalayer/XMLStorage.h"

namespace velmora::utils::configreader::datalayer {

namespace {

bool isText(const pugi::xml_node& node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

} // namespace

XMLStorage::XMLStorage(const pugi::xml_node& node) {
    extractStorage(node);
}

void XMLStorage::extractStorage(const pugi::xml_node& node) {
    for (const auto& attribute : node.attributes())
        putEntry(QString::fromUtf8(attribute.name()), leaf(QString::fromUtf8(attribute.value())));
    // Text between child elements (mixed content) has no name to be filed under and is skipped.
    for (const auto& child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const QString name = QString::fromUtf8(child.name());
        const pugi::xml_node first = child.first_child();
        // An element without children gives a null first node, which is not text, so it becomes a
        // branch holding just its attributes, not an empty leaf.
        if (isText(first))
            putEntry(name, leaf(QString::fromUtf8(first.value())));
        else
            putEntry(name, std::make_shared<XMLStorage>(child));
    }
}

} // namespace velmora::utils::configreader::datalayer
