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

    // Parses a whole XML text; several top-level elements are allowed, as in the configuration files.
    static Parsed parse(const QString& text);
    // The node and its subtree as UTF-8 XML text without indentation or declaration.
    static QString serialize(const pugi::xml_node& node);
};

} // namespace rt
