/*
 * Holds a tree of configuration values and finds nodes in it by name, index, field value or dotted
 * path. A node is either a leaf with one value or a branch with an ordered map plus a hash from
 * key to position. Building, extracting and merging all go through putEntry, which keeps map and
 * hash in step and turns a repeated key into a list. Lookups go through findEntry, and path
 * walking parses each step and then uses the same lookups on the node reached so far.
 */
#include "app/utils/configreader/datalayer/DataStorage.h"

#include "runtime/core/Record.h"

#include <QRandomGenerator>
#include <cmath>
#include <limits>

namespace velmora::utils::configreader::datalayer {

namespace {

// One step of a path: a name with an optional selector, index or field=value.
struct PathStep {
    QString name;
    std::optional<QString> selector;
};

// Splits "item[id=3]" into the name "item" and the selector "id=3". Without a closing bracket the
// selector runs to the end of the step, and text after the closing bracket is ignored.
PathStep parseStep(const QString& step) {
    const qsizetype open = step.indexOf('[');
    if (open < 0)
        return {step, std::nullopt};
    QString selector = step.mid(open + 1);
    const qsizetype close = selector.indexOf(']');
    if (close >= 0)
        selector.truncate(close);
    return {step.left(open), selector};
}

// A selector that is not a number picks the first node; one that is no whole index picks none.
std::optional<int> selectorIndex(const QString& selector) {
    bool ok = false;
    const double n = selector.trimmed().toDouble(&ok);
    if (!ok)
        return 0;
    // NaN fails the first test because it is unequal to itself, and the upper bound keeps the cast
    // to int within range. The -1 is refused by getStorage when the name holds a list, but a
    // single node is returned whatever the index.
    if (n != std::floor(n) || n < 0 || n > std::numeric_limits<int>::max())
        return -1;
    return static_cast<int>(n);
}

StoragePtr walkStep(const IStorage& node, const PathStep& step) {
    if (!step.selector)
        return node.getStorage(step.name);
    // Only the first "=" separates field from value, so "id=a=b" looks for the value "a=b" in the
    // field "id".
    const qsizetype equals = step.selector->indexOf('=');
    if (equals < 0)
        return node.getStorage(step.name, selectorIndex(*step.selector));
    return node.getStorageByID(step.name, step.selector->left(equals), step.selector->mid(equals + 1));
}

// Visits the nodes of an entry in order until visit returns true; gives the node it stopped at.
template <typename Visit> StoragePtr findNode(const StorageEntry& entry, Visit visit) {
    if (const auto* single = std::get_if<StoragePtr>(&entry))
        return visit(*single) ? *single : nullptr;
    if (const auto* list = std::get_if<StorageList>(&entry))
        for (const StoragePtr& node : *list)
            if (visit(node))
                return node;
    return nullptr;
}

// Expects a filled entry: putEntry stores a node or a list and never a null pointer, so the
// entries of a map can be read here without a test for the empty state.
QString entryText(const StorageEntry& entry) {
    if (const auto* node = std::get_if<StoragePtr>(&entry))
        return (*node)->toString();
    QStringList items;
    for (const auto& node : std::get<StorageList>(entry))
        items << node->toString();
    return '[' + items.join(QStringLiteral(", ")) + ']';
}

} // namespace

// The data must start as a map, since putEntry ignores a leaf. The call to extractStorage runs
// this class's version even while a derived node is being built, because the derived part does not
// exist yet.
DataStorage::DataStorage(const rt::Value& source) : data_(StorageMap{}), uid_(newUID()) {
    extractStorage(source);
}

DataStorage::DataStorage(LeafTag, rt::Value value) : data_(std::move(value)), uid_(newUID()) {}

std::shared_ptr<DataStorage> DataStorage::leaf(rt::Value value) {
    return std::shared_ptr<DataStorage>(new DataStorage(LeafTag{}, std::move(value)));
}

QString DataStorage::newUID() {
    // Seventeen significant digits are enough to keep any two different doubles apart in the text.
    return QStringLiteral("s$") + QString::number(QRandomGenerator::global()->generateDouble(), 'g', 17);
}

// The result points into the branch's vector, so it must not be kept across a putEntry, which may
// move the entries.
const StorageEntry* DataStorage::findEntry(const QString& name) const {
    const auto* map = std::get_if<StorageMap>(&data_);
    const auto at = keyIndex_.constFind(name);
    return map && at != keyIndex_.cend() ? &(*map)[*at].second : nullptr;
}

void DataStorage::putEntry(const QString& name, StoragePtr node) {
    auto* map = std::get_if<StorageMap>(&data_);
    if (!map || !node)
        return;
    const auto at = keyIndex_.constFind(name);
    if (at == keyIndex_.cend()) {
        // The size before the append is the position the new entry will take. Positions stay valid
        // as the vector grows, because entries are added at the end and not removed or reordered.
        keyIndex_.insert(name, map->size());
        map->emplace_back(name, std::move(node));
        return;
    }
    StorageEntry& entry = (*map)[*at].second;
    if (auto* single = std::get_if<StoragePtr>(&entry))
        entry = StorageList{*single, std::move(node)};
    else
        std::get<StorageList>(entry).push_back(std::move(node));
}

// A node reference is tested first so that the existing node is shared, not wrapped in a leaf. A
// list value becomes one leaf; a list of nodes comes only from filing the same name repeatedly.
void DataStorage::putEntry(const QString& name, const rt::Value& entry) {
    if (auto node = entry.as<IStorage>())
        putEntry(name, std::move(node));
    else if (entry.record())
        putEntry(name, std::make_shared<DataStorage>(entry));
    else
        putEntry(name, leaf(entry));
}

StoragePtr DataStorage::getStorageByID(const QString& name, const QString& field,
                                       const QString& value) const {
    const StorageEntry* entry = findEntry(name);
    if (!entry)
        return nullptr;
    return findNode(*entry, [&](const StoragePtr& node) {
        // The field's presence is tested apart from its text, because a missing field also reads
        // as "" and would otherwise match a search for an empty value.
        return node->getStorage(field) && node->getStorageAsString(field) == value;
    });
}

StoragePtr DataStorage::getStorage(const QString& name, std::optional<int> index) const {
    const StorageEntry* entry = findEntry(name);
    if (!entry)
        return nullptr;
    if (const auto* single = std::get_if<StoragePtr>(entry))
        return *single;
    const auto& list = std::get<StorageList>(*entry);
    const int at = index.value_or(0);
    return at >= 0 && at < static_cast<int>(list.size()) ? list[at] : nullptr;
}

QString DataStorage::getStorageAsString(const QString& name, std::optional<int> index) const {
    const StoragePtr node = getStorage(name, index);
    return node ? node->toString() : QString();
}

StorageEntry DataStorage::getStorageAsIs(const QString& name) const {
    const StorageEntry* entry = findEntry(name);
    return entry ? *entry : StorageEntry{};
}

std::optional<StorageList> DataStorage::getStorageAsArray(const QString& name) const {
    const StorageEntry* entry = findEntry(name);
    if (!entry)
        return std::nullopt;
    if (const auto* single = std::get_if<StoragePtr>(entry))
        return StorageList{*single};
    return std::get<StorageList>(*entry);
}

StoragePtr DataStorage::getStorageByPath(const QString& path) const {
    // The path is cut at every dot before brackets are parsed, so neither a name nor a selector
    // can contain one. For "a.b[1]" the walk takes a from this node, then the second b under it,
    // and stops early once a step finds nothing. An empty path still yields one empty step, so
    // front() is valid.
    const QStringList steps = path.split('.');
    StoragePtr node = walkStep(*this, parseStep(steps.front()));
    for (qsizetype i = 1; i < steps.size() && node; ++i)
        node = walkStep(*node, parseStep(steps[i]));
    return node;
}

void DataStorage::extractStorage(const rt::Value& source) {
    const auto record = source.record();
    if (!record)
        return;
    // Values are added to what the branch already holds, so a name that is present gains another
    // node and keeps its old one.
    for (const auto& [name, value] : record->fields())
        putEntry(name, value);
}

void DataStorage::merge(const IStorage& other) {
    const auto* incoming = std::get_if<StorageMap>(&other.data());
    if (!incoming)
        return;
    // A copy, so that merging a node into itself does not walk a map that grows.
    const StorageMap entries = *incoming;
    // Nodes are filed one at a time so that lists join flat: a key with one node here and two in
    // the other ends as a list of three, the present node first.
    for (const auto& [key, entry] : entries) {
        if (const auto* single = std::get_if<StoragePtr>(&entry))
            putEntry(key, *single);
        else
            for (const auto& node : std::get<StorageList>(entry))
                putEntry(key, node);
    }
}

QStringList DataStorage::getMap() const {
    QStringList keys;
    if (const auto* map = std::get_if<StorageMap>(&data_))
        for (const auto& entry : *map)
            keys << entry.first;
    return keys;
}

// Branches are written out recursively: a leaf "x" under a and leaves "y" and "z" under b give
// "{a: x, b: [y, z]}", and an empty branch gives "{}".
QString DataStorage::toString() const {
    if (const auto* value = std::get_if<rt::Value>(&data_))
        return value->toText();
    QStringList parts;
    for (const auto& [key, entry] : std::get<StorageMap>(data_))
        parts << key + QStringLiteral(": ") + entryText(entry);
    return '{' + parts.join(QStringLiteral(", ")) + '}';
}

} // namespace velmora::utils::configreader::datalayer
