#pragma once

#include "app/utils/configreader/datalayer/IStorage.h"

#include <QHash>

namespace velmora::utils::configreader::datalayer {

// A storage node built from a plain record: each named value becomes an entry under its name, a
// record value a branch built the same way, any other value a leaf holding it. The base of the XML
// node, which differs only in how it is built.
class DataStorage : public IStorage {
public:
    // A branch holding the named values of `source` (empty unless it is a record).
    explicit DataStorage(const rt::Value& source = {});
    // A leaf holding `value`.
    static std::shared_ptr<DataStorage> leaf(rt::Value value);

    // Files `node` under `name`: alone, then as a list of two, then appended. Ignored on a leaf.
    void putEntry(const QString& name, StoragePtr node);
    // Files a value: a reference to a storage node as that node, a record as a branch, else a leaf.
    void putEntry(const QString& name, const rt::Value& entry);

    StoragePtr getStorageByID(const QString& name, const QString& field, const QString& value) const override;
    StoragePtr getStorage(const QString& name, std::optional<int> index = {}) const override;
    QString getStorageAsString(const QString& name, std::optional<int> index = {}) const override;
    StorageEntry getStorageAsIs(const QString& name) const override;
    std::optional<StorageList> getStorageAsArray(const QString& name) const override;
    StoragePtr getStorageByPath(const QString& path) const override;
    void extractStorage(const rt::Value& source) override;
    void merge(const IStorage& other) override;
    QStringList getMap() const override;
    double update_stamp() const override { return 1; }
    QString toString() const override;
    QString getUID() const override { return uid_; }
    bool isComplex() const override { return std::holds_alternative<StorageMap>(data_); }
    const StorageData& data() const override { return data_; }

private:
    struct LeafTag {};
    DataStorage(LeafTag, rt::Value value);
    static QString newUID();
    // The entry under name, found through the key index; null on a leaf or for a key not held.
    const StorageEntry* findEntry(const QString& name) const;

    StorageData data_;
    // Where each key stands in the branch's map, so that a branch of many keys is built and read
    // without scanning them.
    QHash<QString, std::size_t> keyIndex_;
    QString uid_;
};

} // namespace velmora::utils::configreader::datalayer
