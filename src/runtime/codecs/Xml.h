#pragma once

#include <QString>
#include <memory>
#include <pugixml.hpp>

namespace rt {

// XML text to a pugixml document and back. Text nodes holding only whitespace are dropped when
// parsing; CDATA sections are kept as they are.
class Xml {
public:
    // A parse's outcome: the document, or null with the parser's message.
    struct Parsed {
        std::shared_ptr<pugi::xml_document> document;
        QString error;
    };

    // Deeper nesting is refused as a parse error: every reader of a tree walks it level by level, and
    // no file of ours comes near this.
    static constexpr int kMaxDepth = 256;

    // Parses a whole XML text; several top-level elements are allowed, as in the configuration files.
    // A document nested deeper than kMaxDepth (text nodes count as a level) is refused.
    static Parsed parse(const QString& text);
    // The node and its subtree as UTF-8 XML text without indentation or declaration.
    static QString serialize(const pugi::xml_node& node);
};

} // namespace rt
