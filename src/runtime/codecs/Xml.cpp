#include "runtime/codecs/Xml.h"

#include <sstream>

namespace rt {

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
    return {std::move(document), {}};
}

QString Xml::serialize(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return QString::fromStdString(out.str());
}

} // namespace rt
