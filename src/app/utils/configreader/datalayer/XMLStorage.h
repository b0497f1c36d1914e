#pragma once

#include "app/utils/configreader/datalayer/DataStorage.h"

#include <pugixml.hpp>

namespace velmora::utils::configreader::datalayer {

// A storage node built from parsed XML. Attributes become leaves under their names; then each child
// element, in document order, becomes an entry under its name: a leaf with the text of its first
// child when that is text, else a branch built by the same rules (attributes beside child elements).
class XMLStorage : public DataStorage {
public:
    // A branch extracted from a document (its top-level elements become the keys) or an element.
    explicit XMLStorage(const pugi::xml_node& node);

    using DataStorage::extractStorage;
    // Adds the attributes and child elements of `node` to this branch.
    void extractStorage(const pugi::xml_node& node);
};

} // namespace velmora::utils::configreader::datalayer
