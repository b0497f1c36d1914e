/*
 * Parses XML with pugixml and prints nodes back to text. Parsing converts the text to UTF-8, loads
 * it, then measures the finished tree and drops it when it is too deep. Both kinds of refusal
 * return a null document with a message.
 */
#include "runtime/codecs/Xml.h"

#include <algorithm>
#include <sstream>

namespace rt {

namespace {

// The deepest element nesting under node, walked without recursion so that depth costs no stack.
int depthOf(const pugi::xml_node& root) {
    // The counter holds steps below root's children, hence the one added at the end: for
    // <a><b/></a> deepest is 1 and the result 2.
    int depth = 0, deepest = 0;
    pugi::xml_node node = root.first_child();
    while (node && node != root) {
        if (node.first_child()) {
            node = node.first_child();
            deepest = std::max(deepest, ++depth);
            continue;
        }
        // Climbs until an ancestor has a next sibling; reaching root instead ends the walk.
        while (node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node != root)
            node = node.next_sibling();
    }
    return deepest + (root.first_child() ? 1 : 0);
}

} // namespace

Xml::Parsed Xml::parse(const QString& text) {
    auto document = std::make_shared<pugi::xml_document>();
    const QByteArray utf8 = text.toUtf8();
    // parse_default leaves out parse_ws_pcdata, which is what drops whitespace-only text nodes.
    const pugi::xml_parse_result result = document->load_buffer(
        utf8.constData(), static_cast<size_t>(utf8.size()), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        return {nullptr, QStringLiteral("%1 at offset %2")
                             .arg(QString::fromUtf8(result.description()))
                             .arg(result.offset)};
    if (depthOf(*document) > kMaxDepth)
        return {nullptr, QStringLiteral("nested deeper than %1 levels").arg(kMaxDepth)};
    return {std::move(document), {}};
}

QString Xml::serialize(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return QString::fromStdString(out.str());
}

} // namespace rt
