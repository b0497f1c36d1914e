/*
 * Exercises the tree node that holds configuration data: building it from a record, adding
 * entries, merging trees, and its id and text forms. A key holds either one node or a list of
 * nodes, and the tests follow how putEntry and merge take a key from the first form to the second.
 * Nodes are handled by shared pointer, so comparing pointers tells a shared node from a copied
 * one.
 */
#include "app/utils/configreader/datalayer/DataStorage.h"

#include "runtime/core/Record.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace velmora::utils::configreader::datalayer;

TEST(DataStorage, BuildsFromARecord) {
    const DataStorage root(rt::Record{{"n", 5}, {"list", rt::List{1, 2}}, {"sub", rt::Record{{"t", "x"}}}});
    // Keys keep the order in which they were given. A nested record becomes a branch that a path
    // can enter, while a list stays a single leaf value.
    EXPECT_EQ(root.getMap(), (QStringList{"n", "list", "sub"}));
    EXPECT_EQ(std::get<rt::Value>(root.getStorage("n")->data()), rt::Value(5));
    EXPECT_FALSE(root.getStorage("list")->isComplex());
    EXPECT_EQ(root.getStorageByPath("sub.t")->toString(), "x");
    EXPECT_TRUE(DataStorage(rt::Value(3)).getMap().isEmpty());
}

TEST(DataStorage, PutEntryGoesFromSingleToList) {
    DataStorage root;
    root.putEntry("k", rt::Value("a"));
    EXPECT_TRUE(std::holds_alternative<StoragePtr>(root.getStorageAsIs("k")));
    // With a single node the index is ignored, so 5 still gives "a". Once the key holds four
    // nodes, index 4 is out of range and gives null.
    EXPECT_EQ(root.getStorageAsString("k", 5), "a");
    root.putEntry("k", rt::Value("b"));
    root.putEntry("k", DataStorage::leaf("c"));
    // A reference to an existing node is stored as that very node, not wrapped in a new one.
    const StoragePtr shared = DataStorage::leaf("d");
    root.putEntry("k", rt::Value::ref(shared));
    const auto list = root.getStorageAsArray("k");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 4u);
    EXPECT_EQ((*list)[1]->toString(), "b");
    EXPECT_EQ((*list)[3], shared);
    EXPECT_EQ(root.getStorage("k", 4), nullptr);

    auto leaf = DataStorage::leaf("text");
    // A leaf ignores new entries and keeps its value.
    leaf->putEntry("k", rt::Value(1));
    EXPECT_EQ(leaf->toString(), "text");
    EXPECT_TRUE(leaf->getMap().isEmpty());
}

TEST(DataStorage, MergeAddsSingleNodesToNewKeysAndListsToExistingOnes) {
    DataStorage config(rt::Record{{"brushes", rt::Record{{"n", 18}}}, {"tools", rt::Record{{"id", "old"}}}});
    DataStorage incoming(rt::Record{{"tools", rt::Record{{"id", "new"}}}, {"fonts", rt::Record{{"n", 8}}}});
    incoming.putEntry("materials", rt::Record{{"id", "web"}});
    incoming.putEntry("materials", rt::Record{{"id", "fur"}});
    // The key "tools" exists on both sides, so it becomes a list with the old node first. "fonts"
    // is new and stays single, and "materials" arrives as the list of two it already was.
    config.merge(incoming);

    EXPECT_TRUE(std::holds_alternative<StoragePtr>(config.getStorageAsIs("fonts")));
    EXPECT_EQ(config.getStorage("fonts"), incoming.getStorage("fonts")); // shared, not copied
    const auto tools = config.getStorageAsArray("tools");
    ASSERT_EQ(tools->size(), 2u);
    EXPECT_EQ((*tools)[0]->getStorageAsString("id"), "old");
    EXPECT_EQ(config.getStorageByID("tools", "id", "new"), (*tools)[1]);
    EXPECT_EQ(config.getStorageAsArray("materials")->size(), 2u);
    EXPECT_EQ(config.getStorageByPath("materials[1].id")->toString(), "fur");

    // Here the merge reads the tree it is adding to. It must still end, with "fonts" going from
    // one node to two.
    config.merge(config);
    EXPECT_EQ(config.getStorageAsArray("fonts")->size(), 2u);
}

TEST(DataStorage, UidStampAndTextForms) {
    QSet<QString> uids;
    for (int i = 0; i < 100; ++i) {
        // Each node is gone at the end of this line and its memory may be used again, yet the ids
        // must all differ.
        const QString uid = DataStorage().getUID();
        EXPECT_TRUE(uid.startsWith("s$")) << uid.toStdString();
        uids.insert(uid);
    }
    EXPECT_EQ(uids.size(), 100);
    const DataStorage node(rt::Record{{"a", "1"}, {"b", rt::Record{{"c", 2}}}});
    EXPECT_EQ(node.update_stamp(), 1);
    EXPECT_EQ(node.getUID(), node.getUID());
    EXPECT_EQ(node.toString(), "{a: 1, b: {c: 2}}");
}
