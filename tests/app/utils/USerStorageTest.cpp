/*
 * Checks which folder USerStorage chooses for temporary files: the private one, unless fewer than
 * 512,000,000 bytes are free there and the documents volume has more. Free space is simulated by
 * volumes(), which has to run before init() because init() makes the choice; enoughSpace() then
 * judges the chosen volume. Both the volumes and the choice are shared by the process, so TearDown
 * clears them.
 */
#include "app/utils/USerStorage.h"

#include "runtime/services/FakeVolumes.h"
#include "runtime/services/Files.h"
#include "runtime/services/Folders.h"
#include "support/TempFolders.h"

#include <gtest/gtest.h>
#include <optional>

using velmora::utils::USerStorage;

namespace {

// Zero is a real amount, a full volume, so a separate value marks a folder whose free space is
// left unknown.
constexpr qint64 kUnmeasured = -1;

class USerStorageTest : public ::testing::Test {
protected:
    void SetUp() override { USerStorage::reset(); }
    void TearDown() override {
        rt::Volumes::setCurrent(nullptr);
        USerStorage::reset();
    }
    QString path(const QString& name) const { return folders_.path(name); }
    // Puts volumes in place with these bytes free under the private and the documents folders.
    void volumes(qint64 privateFree, qint64 documentsFree) {
        // A new object for each call keeps amounts from an earlier case out of the next one.
        auto fake = std::make_shared<rt::FakeVolumes>();
        if (privateFree != kUnmeasured)
            fake->set(path("storage"), privateFree);
        if (documentsFree != kUnmeasured)
            fake->set(path("documents"), documentsFree);
        rt::Volumes::setCurrent(fake);
    }

    TempFolders folders_;
};

TEST_F(USerStorageTest, ChoosesTheDocumentsSubFolderOnlyWhenPrivateSpaceIsLowAndThereIsMoreThere) {
    // The limit is exclusive: 511,999,999 private bytes allow the move and 512,000,000 do not.
    // Equal amounts on both sides keep the private folder, and so does an unknown amount on either
    // side.
    const struct {
        qint64 privateFree;
        qint64 documentsFree;
        bool documents;
    } cases[] = {
        {600'000'000, 2'000'000'000, false},
        {100'000'000, 2'000'000'000, true},
        {100'000'000, 100'000'000, false},
        {100'000'000, 50'000'000, false},
        {511'999'999, 512'000'000, true},
        {512'000'000, 2'000'000'000, false},
        {0, 1, true},
        {100'000'000, kUnmeasured, false},
        {kUnmeasured, 2'000'000'000, false},
    };
    for (const auto& c : cases) {
        volumes(c.privateFree, c.documentsFree);
        // There is no reset between the cases, so init() must also be able to return from the
        // documents folder to the private one.
        USerStorage::init();
        EXPECT_EQ(USerStorage::tempStorageDirectory(),
                  c.documents ? path("documents/fresko") : path("storage"))
            << c.privateFree << " / " << c.documentsFree;
    }
    EXPECT_TRUE(rt::Files::isFolder(path("documents/fresko")));
}

TEST_F(USerStorageTest, KeepsThePrivateFolderWhenTheDocumentsSubFolderCannotBeMade) {
    volumes(100'000'000, 2'000'000'000);
    // The spare space speaks for the documents here, so only the file that blocks the folder's
    // name can keep the private one.
    ASSERT_TRUE(rt::Files::write(path("documents/fresko"), "a file in the way"));
    USerStorage::init();
    EXPECT_EQ(USerStorage::tempStorageDirectory(), path("storage"));

    // The fourth path is the documents folder, left empty while the simulated space stays as
    // before.
    rt::Folders::setPaths({path("app"), path("storage"), path("home"), QString()});
    USerStorage::init();
    EXPECT_EQ(USerStorage::tempStorageDirectory(), path("storage")) << "no documents folder";
}

TEST_F(USerStorageTest, EnoughSpaceNeedsMoreThanTwentyMillionBytesOnTheChosenVolume) {
    // Exactly 20,000,000 bytes are not enough; one more byte is.
    const struct {
        qint64 privateFree;
        qint64 documentsFree;
        bool enough;
    } cases[] = {
        {20'000'000, 0, false},
        {20'000'001, 0, true},
        {kUnmeasured, 0, false},
        // The documents volume is chosen here, so its space counts.
        {10'000'000, 20'000'000, false},
        {10'000'000, 20'000'001, true},
    };
    for (const auto& c : cases) {
        volumes(c.privateFree, c.documentsFree);
        USerStorage::init();
        EXPECT_EQ(USerStorage::enoughSpace(), c.enough) << c.privateFree << " / " << c.documentsFree;
    }
}

} // namespace
