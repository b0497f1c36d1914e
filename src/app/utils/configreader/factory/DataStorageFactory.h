#pragma once

#include "app/utils/configreader/datalayer/IStorage.h"

#include <pugixml.hpp>

namespace velmora::utils::configreader::factory {

// Chooses the kind of storage node for a source.
class DataStorageFactory {
public:
    // A new XML node tree rooted at a parsed document or an element; none for a null node.
    static datalayer::StoragePtr getStorage(const pugi::xml_node& source);
    // For a reference to a parsed document the XML tree, for any other present value a tree built
    // from its named values; none for none or the empty text.
    static datalayer::StoragePtr getStorage(const rt::Value& source);
};

} // namespace velmora::utils::configreader::factory
