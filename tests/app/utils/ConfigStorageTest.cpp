/*
 * Checks that a setting can be read back at once but reaches the store 200 ms after the last write
 * to its key. The fixture installs an opener whose stores log each write with its time and keep
 * the values in the fixture, so the tests can move the clock and see what arrived. The last test
 * goes through the real store in a temporary folder instead.
 */
#include "app/utils/ConfigStorage.h"

#include "runtime/services/Folders.h"
#include "runtime/services/KeyValueStore.h"
#include "runtime/time/Clock.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <vector>

using rt::Clock;
using velmora::utils::ConfigStorage;

namespace {

// A store in memory that records every write that reaches it.
class RecordingStore : public rt::KeyValueStore {
public:
    struct Write {
        QString store;
        QString key;
        rt::Value value;
        std::int64_t at;
    };
    // The log and the values belong to the fixture, so a store must not outlive it, while a
    // reopened one still finds the earlier values.
    RecordingStore(QString name, std::vector<Write>& log, std::map<QString, rt::Value>& values)
        : name_(std::move(name)), log_(log), values_(values) {}
    rt::Value read(const QString& key) const override {
        auto it = values_.find(key);
        return it == values_.end() ? rt::Value() : it->second;
    }
    bool write(const QString& key, const rt::Value& value) override {
        // This is the time the write arrives at the store, not the time the setting was changed.
        log_.push_back({name_, key, value, Clock::now()});
        values_[key] = value;
        return true;
    }

private:
    QString name_;
    std::vector<Write>& log_;
    std::map<QString, rt::Value>& values_;
};

class ConfigStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::reset();
        ConfigStorage::resetInstance();
        // Set after the old instance is dropped, so that the next instance opens a recording
        // store. The lambda holds the fixture, which is why TearDown() takes it out again.
        rt::KeyValueStore::setOpener(
            [this](const QString& name) { return std::make_shared<RecordingStore>(name, writes, stored); });
    }
    void TearDown() override {
        // The instance goes first, because its store refers to members of this fixture.
        ConfigStorage::resetInstance();
        rt::KeyValueStore::setOpener(nullptr);
        Clock::reset();
    }
    ConfigStorage& settings() { return ConfigStorage::instance(); }

    std::vector<RecordingStore::Write> writes;
    std::map<QString, rt::Value> stored;
};

TEST_F(ConfigStorageTest, BurstOfWritesReachesTheStoreOnceWithTheLastValue) {
    for (auto [at, language] : {std::pair{0, "en"}, {40, "ru"}, {90, "ua"}}) {
        Clock::advanceTo(at);
        settings().write("language", language);
        EXPECT_EQ(settings().read("language"), rt::Value(language)) << "read before the store is written";
    }
    // Each write starts the delay afresh, so the last one at 90 is stored at 290 and nothing may
    // arrive at 289.
    Clock::advanceTo(289);
    EXPECT_TRUE(writes.empty());
    Clock::advanceTo(1000);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].store, "larkmoor_config_storage");
    EXPECT_EQ(writes[0].key, "language");
    EXPECT_EQ(writes[0].value, rt::Value("ua"));
    EXPECT_EQ(writes[0].at, 290);
    EXPECT_FALSE(settings().isPending("language"));
    EXPECT_EQ(settings().read("language"), rt::Value("ua"));
}

TEST_F(ConfigStorageTest, EachKeyHasItsOwnDelay) {
    settings().write("hide_save_info", true);
    EXPECT_EQ(settings().read("hide_save_info"), rt::Value(true));
    Clock::advanceTo(150);
    settings().write("language", "ru");
    // The first key was written at 0 and is due at 200, the second at 150 and due at 350. One
    // delay shared by both would have held the first back until 350.
    Clock::advanceTo(1000);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].key, "hide_save_info");
    EXPECT_EQ(writes[0].at, 200);
    EXPECT_EQ(writes[1].key, "language");
    EXPECT_EQ(writes[1].at, 350);
}

TEST_F(ConfigStorageTest, AbsentValuesGiveNone) {
    EXPECT_TRUE(settings().read("language").isNone());
    EXPECT_EQ(settings().readRect("window"), std::nullopt);
    EXPECT_TRUE(settings().readTemp("language").isNone());
}

TEST_F(ConfigStorageTest, ReadRectTakesTheFourFieldsOfARecord) {
    // Placed straight into the stored values, so the rectangle has to come from the store and not
    // from a pending write.
    stored["window"] = rt::Record{{"x", 1}, {"y", 2}, {"width", 30}, {"height", 40}};
    EXPECT_EQ(settings().readRect("window"), (rt::Rect{1, 2, 30, 40}));
}

TEST_F(ConfigStorageTest, InMemoryModeNeverTouchesTheStore) {
    settings().setUsePersisted(false);
    settings().write("language", "ru");
    EXPECT_EQ(settings().read("language"), rt::Value("ru"));
    EXPECT_EQ(settings().readTemp("language"), rt::Value("ru"));
    // Well past the 200 ms delay, so a scheduled write would have shown up by now.
    Clock::advance(1000);
    EXPECT_TRUE(writes.empty());
}

TEST(ConfigStorageFileTest, SettingSurvivesANewInstanceOnTheRealStore) {
    QTemporaryDir storage;
    const auto previous = rt::Folders::paths();
    // Only the storage folder is replaced; the other three paths stay as they were.
    rt::Folders::setPaths({previous.application, storage.path(), previous.home, previous.documents});
    Clock::reset();
    ConfigStorage::resetInstance();
    ConfigStorage::instance().write("hide_save_info", true);
    // Lets the delayed write reach the disk before the instance is dropped. The new instance then
    // has nothing in memory and must read the file.
    Clock::advance(ConfigStorage::kWriteDelayMs);
    ConfigStorage::resetInstance();
    EXPECT_EQ(ConfigStorage::instance().read("hide_save_info"), rt::Value(true));
    // Dropped before the paths are put back, so that no later test meets an instance opened on the
    // temporary folder.
    ConfigStorage::resetInstance();
    rt::Folders::setPaths(previous);
}

} // namespace
