/*
 * Checks that a KeyValueStore keeps its values in a file between opens, and how it copes with
 * damaged files, failed writes and awkward store names. Most checks write through one store and
 * read through a newly opened one, so a value has to have reached the file to pass. The tests that
 * touch files create TempFolders before they open a store or ask for a path. The last test swaps
 * the file store for a double through the static opener.
 */
#include "runtime/core/Record.h"
#include "runtime/services/FileKeyValueStore.h"
#include "runtime/services/Files.h"
#include "support/TempFolders.h"

#include <gtest/gtest.h>

using rt::KeyValueStore;
using rt::Value;

namespace {

const QString kName = QStringLiteral("larkmoor_config_storage");

} // namespace

TEST(KeyValueStore, ValuesSurviveIntoAStoreOpenedLater) {
    TempFolders folders;
    // false has to come back as false, not as a missing value. -0.125 is exact in binary, so it
    // can be compared for equality.
    const std::pair<QString, Value> values[] = {
        {"language", "ru"},
        {"hide_save_info", true},
        {"off", false},
        {"count", 42},
        {"ratio", -0.125},
        {"cyrillic", QStringLiteral("Русский \"quoted\"")},
        {"rect", rt::Record{{"x", 1}, {"y", 2}, {"width", 30}, {"height", 40}}},
    };
    {
        auto store = KeyValueStore::open(kName);
        for (const auto& [key, value] : values)
            ASSERT_TRUE(store->write(key, value)) << key.toStdString();
    }
    auto reopened = KeyValueStore::open(kName);
    for (const auto& [key, value] : values)
        EXPECT_EQ(reopened->read(key), value) << key.toStdString();
    EXPECT_TRUE(reopened->read("never_written").isNone());
    EXPECT_TRUE(KeyValueStore::open("another_store")->read("language").isNone()) << "stores are separate";
}

TEST(KeyValueStore, WritingNoneRemovesTheKey) {
    TempFolders folders;
    KeyValueStore::open(kName)->write("language", "en");
    KeyValueStore::open(kName)->write("language", Value());
    EXPECT_TRUE(KeyValueStore::open(kName)->read("language").isNone());
}

TEST(KeyValueStore, DamagedFileReadsAsAnEmptyStoreThatCanBeWrittenAgain) {
    TempFolders folders;
    const QString path = rt::FileKeyValueStore::pathFor(kName);
    // None of these yields an entry: an empty file, an object left unclosed even though its one
    // member is complete, bytes that are not JSON, valid JSON that is not an object, and a stray
    // brace after one.
    const QByteArray damaged[] = {"",   "{\"language\": \"ru\"", "\xFF\xFE\x00garbage", "[1, 2]", "\"text\"",
                                  "{}}"};
    for (const QByteArray& bytes : damaged) {
        ASSERT_TRUE(rt::Files::write(path, bytes));
        auto store = KeyValueStore::open(kName);
        EXPECT_TRUE(store->read("language").isNone()) << bytes.toStdString();
        EXPECT_TRUE(store->write("language", "en"));
        EXPECT_EQ(KeyValueStore::open(kName)->read("language"), Value("en"));
    }
}

TEST(KeyValueStore, ADamagedMemberLosesOnlyItselfAndTheFileIsKeptBeside) {
    TempFolders folders;
    const QString path = rt::FileKeyValueStore::pathFor(kName);
    // The object is closed, so its good members can be salvaged one by one: 1e999 overflows a
    // double and tru is no JSON word, while the members between and after them survive.
    const QByteArray damaged = R"({"count":1e999,"language":"ru","bad":tru,"hide_save_info":true})";
    ASSERT_TRUE(rt::Files::write(path, damaged));
    auto store = KeyValueStore::open(kName);
    EXPECT_EQ(store->read("language"), Value("ru"));
    EXPECT_EQ(store->read("hide_save_info"), Value(true));
    EXPECT_TRUE(store->read("count").isNone());
    EXPECT_TRUE(store->read("bad").isNone());
    // The copy holds the original bytes before any write has replaced the file.
    EXPECT_EQ(rt::Files::read(rt::FileKeyValueStore::damagedCopyPath(path)), damaged);
    // The write that follows keeps the salvaged entries.
    ASSERT_TRUE(store->write("language", "en"));
    auto reopened = KeyValueStore::open(kName);
    EXPECT_EQ(reopened->read("language"), Value("en"));
    EXPECT_EQ(reopened->read("hide_save_info"), Value(true));
}

TEST(KeyValueStore, FailedWriteIsNotKept) {
    TempFolders folders;
    // A folder where the store's file should be makes every write fail.
    ASSERT_TRUE(rt::Files::makeFolder(rt::FileKeyValueStore::pathFor(kName)));
    auto store = KeyValueStore::open(kName);
    EXPECT_FALSE(store->write("language", "ru"));
    // Asks the same store object, so a refused value must not linger in memory either.
    EXPECT_TRUE(store->read("language").isNone());
}

TEST(KeyValueStore, StoreNamesCannotLeaveStorage) {
    TempFolders folders;
    // With each slash encoded, the dots are just part of one file name directly inside the storage
    // folder.
    EXPECT_EQ(rt::FileKeyValueStore::pathFor("../../etc/x"),
              rt::Folders::storage() + "/..%2F..%2Fetc%2Fx.store.json");
}

TEST(KeyValueStore, AnInstalledOpenerReplacesTheFiles) {
    struct Memory : KeyValueStore {
        Value read(const QString&) const override { return "from the double"; }
        bool write(const QString&, const Value&) override { return false; }
    };
    KeyValueStore::setOpener([](const QString&) { return std::make_shared<Memory>(); });
    EXPECT_EQ(KeyValueStore::open(kName)->read("language"), Value("from the double"));
    // The opener outlives the test, so leaving it set would hand the double to later opens in this
    // process.
    KeyValueStore::setOpener(nullptr);
}
