#pragma once

#include "runtime/core/Value.h"

#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace velmora::utils::configreader::datalayer {

class IStorage;
using StoragePtr = std::shared_ptr<IStorage>;
using StorageList = std::vector<StoragePtr>;
// What a key of a branch holds: nothing, one node, or a list of nodes in the order they were added.
using StorageEntry = std::variant<std::monostate, StoragePtr, StorageList>;
// A branch: keys in the order they first arrived.
using StorageMap = std::vector<std::pair<QString, StorageEntry>>;
// A leaf holds a value (a text when built from XML); a branch holds a map.
using StorageData = std::variant<rt::Value, StorageMap>;

// A node of the read-only tree that holds configuration and language texts. Lookups never fail
// towards the caller: what is missing gives none (a null pointer) or "".
class IStorage {
public:
    virtual ~IStorage() = default;

    // Among the nodes under `name`, the first whose entry `field` has the text `value`; a node
    // without `field` does not match.
    virtual StoragePtr getStorageByID(const QString& name, const QString& field,
                                      const QString& value) const = 0;
    // The node under `name`: from a list the one at `index` (0 by default, none past either end); a
    // single node whatever the index; none for an empty key or on a leaf.
    virtual StoragePtr getStorage(const QString& name, std::optional<int> index = {}) const = 0;
    // The text of getStorage(name, index), or "" when that is none.
    virtual QString getStorageAsString(const QString& name, std::optional<int> index = {}) const = 0;
    // The raw entry under `name`.
    virtual StorageEntry getStorageAsIs(const QString& name) const = 0;
    // The nodes under `name` (a single node as a list of one), or none when the key holds nothing.
    virtual std::optional<StorageList> getStorageAsArray(const QString& name) const = 0;
    // Walks a dotted path of steps name, name[index] or name[field=value] from this node.
    virtual StoragePtr getStorageByPath(const QString& path) const = 0;
    // Adds the content of `source` (a record's named values) to this branch.
    virtual void extractStorage(const rt::Value& source) = 0;
    // Adds every entry of `other` under the same key here; the nodes are shared, not copied.
    virtual void merge(const IStorage& other) = 0;
    // The keys of this branch; empty for a leaf.
    virtual QStringList getMap() const = 0;
    // Always 1: the tree never changes after it is built.
    virtual double update_stamp() const = 0;
    // A leaf's text; for a branch a readable outline of its keys and leaves.
    virtual QString toString() const = 0;
    // "s$" followed by a random real, drawn when the node was built.
    virtual QString getUID() const = 0;
    // True for a branch, also an empty one.
    virtual bool isComplex() const = 0;
    // The node's content, for direct reading.
    virtual const StorageData& data() const = 0;
};

} // namespace velmora::utils::configreader::datalayer
