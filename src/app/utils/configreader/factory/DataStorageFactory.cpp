/*
 * Picks the storage class by what the source holds: a parsed document is passed on to the XML
 * overload, other present values go into a plain DataStorage, and both overloads answer absent
 * input with a null pointer.
 */
#include "app/utils/configreader/factory/DataStorageFactory.h"

#include "app/utils/configreader/datalayer/XMLStorage.h"

namespace velmora::utils::configreader::factory {

using datalayer::StoragePtr;

StoragePtr DataStorageFactory::getStorage(const pugi::xml_node& source) {
    // A parsed document without elements is still a valid node and gives an empty tree, not null.
    if (!source)
        return nullptr;
    return std::make_shared<datalayer::XMLStorage>(source);
}

StoragePtr DataStorageFactory::getStorage(const rt::Value& source) {
    if (source.isNone() || (source.isText() && source.toText().isEmpty()))
        return nullptr;
    if (auto document = source.as<pugi::xml_document>())
        return getStorage(*document);
    return std::make_shared<datalayer::DataStorage>(source);
}

} // namespace velmora::utils::configreader::factory
