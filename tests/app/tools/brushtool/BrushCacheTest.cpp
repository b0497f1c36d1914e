/*
 * Checks how brush stamps are made from a tip image and how long they are kept. makeStamp turns a
 * given tip into a scaled, turned and coloured raster, or null when the result would be too small
 * or too large; stamp does the same from a key naming the tip file, and holds the result. The
 * cache is static and serves one tip at a time, bounded both by a count of stamps and by their
 * bytes, so the fixture clears it before and after each test.
 */
#include "app/tools/brushtool/BrushCache.h"
#include "app/MediaFolder.h"
#include "app/utils/TextureUtils.h"
#include "runtime/codecs/Zlib.h"
#include "runtime/services/Files.h"
#include "runtime/services/Folders.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

using velmora::tools::brushtool::BrushCache;
using velmora::tools::brushtool::StampKey;

namespace {

const QString kTipA = QStringLiteral("media/brushes/b_01.png");
const QString kTipB = QStringLiteral("media/brushes/b_10.png");

class BrushCacheTest : public ::testing::Test {
protected:
    void SetUp() override { BrushCache::clear(); }
    void TearDown() override { BrushCache::clear(); }

    velmora::testing::MediaFolder media_;
};

// A square tip: opaque black in its left half, clear in its right half.
rt::Raster halfInkedTip(int side) {
    rt::Raster tip(side, side, true, 0x00000000u);
    tip.fillRect({0, 0, side / 2.0, double(side)}, 0xFF000000u);
    return tip;
}

// An application folder in a temporary directory that tips are installed into, as tip files.
class TipFolder {
public:
    TipFolder() {
        // Only the application path is changed in this copy. The destructor puts the saved paths
        // back before folder_ is destroyed, so they do not point at a deleted directory.
        rt::Folders::Paths paths = saved_;
        paths.application = folder_.path();
        rt::Folders::setPaths(paths);
    }
    ~TipFolder() { rt::Folders::setPaths(saved_); }
    void install(const QString& name, const rt::Raster& tip) {
        // A tip file is a compressed texture, whatever the extension in its name says. A failed
        // ASSERT leaves only this helper, and the test itself runs on.
        ASSERT_TRUE(rt::Files::write(folder_.filePath(name),
                                     rt::Zlib::compress(velmora::utils::TextureUtils::encode(tip))));
    }

private:
    const rt::Folders::Paths saved_ = rt::Folders::paths();
    QTemporaryDir folder_;
};

} // namespace

TEST_F(BrushCacheTest, StampSizeIsTheTurnedTipsBoundingBoxTruncated) {
    const rt::Raster tip(40, 20, true, 0xFF000000u);
    struct Case {
        double size;
        int rotation;
        int width, height;
    };
    // 40 x 20 at 0.5 is 20 x 10; turned by 40 degrees: 20 cos + 10 sin = 21.75, 20 sin + 10 cos = 20.51.
    const Case cases[] = {
        {1, 0, 40, 20}, {0.5, 0, 20, 10}, {0.5, 9, 20, 10}, {0.5, 2, 21, 20}, {0.7, 0, 28, 14}};
    // One rotation step is 20 degrees, so step 9 is half a turn and keeps 20 x 10, while step 2
    // gives 21.75 x 20.51, cut to 21 x 20.
    for (const Case& c : cases) {
        const auto stamp = BrushCache::makeStamp(tip, {QString(), c.size, 1, 0, c.rotation});
        ASSERT_NE(stamp, nullptr);
        EXPECT_EQ(stamp->width(), c.width) << c.size << " step " << c.rotation;
        EXPECT_EQ(stamp->height(), c.height) << c.size << " step " << c.rotation;
    }
    // At 0.02 the tip would be 0.8 x 0.4 pixels, which truncates to nothing.
    EXPECT_EQ(BrushCache::makeStamp(tip, {QString(), 0.02, 1, 0, 0}), nullptr) << "under one pixel high";
}

TEST_F(BrushCacheTest, StampIsTheTipColouredTurnedClockwiseWithItsAlphaScaled) {
    const rt::Raster tip = halfInkedTip(20);
    // Nine steps are 180 degrees: the inked half moves to the right.
    const auto turned = BrushCache::makeStamp(tip, {QString(), 1, 1, 0x3366CC, 9});
    ASSERT_NE(turned, nullptr);
    // The ink covered x 0 to 9 and now covers 10 to 19, so 15 is coloured and 4 is clear.
    EXPECT_EQ(turned->getPixel32(15, 10), 0xFF3366CCu);
    EXPECT_EQ(turned->getPixel32(4, 10) >> 24, 0u);
    const auto faint = BrushCache::makeStamp(tip, {QString(), 1, 0.5, 0x3366CC, 0});
    // Half of 255 is 127.5, and the tolerance allows for rounding either way.
    EXPECT_NEAR(int(faint->getPixel32(4, 10) >> 24), 128, 1);
    // A white tip stays white whatever the colour.
    const rt::Raster white(4, 4, true, 0xFFFFFFFFu);
    EXPECT_EQ(BrushCache::makeStamp(white, {QString(), 1, 1, 0x3366CC, 0})->getPixel32(1, 1), 0xFFFFFFFFu);
}

TEST_F(BrushCacheTest, NineteenthStampEvictsTheFirstWhichIsMadeAgainIdentically) {
    // Keys differ in size alone, from 0.1 for key 0 to 0.28 for key 18, which makes each a stamp
    // of its own.
    auto key = [](int n) { return StampKey{kTipA, 0.1 + n * 0.01, 1, 0, 0}; };
    const auto first = BrushCache::stamp(key(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(BrushCache::stamp(key(0)), first) << "a held stamp is not made again";
    for (int n = 1; n < 18; ++n)
        BrushCache::stamp(key(n));
    EXPECT_EQ(BrushCache::stampCount(), 18u);
    EXPECT_TRUE(BrushCache::holdsStamp(key(0)));
    BrushCache::stamp(key(18));
    EXPECT_EQ(BrushCache::stampCount(), 18u);
    EXPECT_FALSE(BrushCache::holdsStamp(key(0)));
    EXPECT_TRUE(BrushCache::holdsStamp(key(1)));
    // Making key 0 again needs a place, which key 1 gives up as the oldest. The evicted first
    // stamp is still compared here, so a stamp has to outlive its place in the cache.
    const auto again = BrushCache::stamp(key(0));
    EXPECT_NE(again, first);
    EXPECT_TRUE(again->equals(*first));
    EXPECT_FALSE(BrushCache::holdsStamp(key(1))) << "first in, first out";
}

TEST_F(BrushCacheTest, StampsBeyondThePixelBoundOrOfNoFiniteSizeAreRefused) {
    const rt::Raster tip(40, 20, true, 0xFF000000u);
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    // 40 x 20 at 100 is 4000 x 2000, twice the bound; at 45 degrees 80 is past it as well.
    const std::pair<double, int> refused[] = {{100, 0}, {80, 2},   {1e300, 0}, {nan, 0},
                                              {inf, 0}, {-inf, 3}, {-5, 0}};
    for (const auto& [size, rotation] : refused)
        EXPECT_EQ(BrushCache::makeStamp(tip, {QString(), size, 1, 0, rotation}), nullptr) << size;
    // 2000 x 1000 is a quarter of the pixels of the refused 4000 x 2000.
    const auto largest = BrushCache::makeStamp(tip, {QString(), 50, 1, 0, 0});
    ASSERT_NE(largest, nullptr);
    EXPECT_EQ(largest->width() * largest->height(), 2000 * 1000);
}

TEST_F(BrushCacheTest, ALongThinTipThatTurnsPastTheBoundIsRefused) {
    TipFolder tips;
    // Passes the reader's size check, but turned by 45 degrees it would be 2834 pixels square.
    tips.install("long.png", rt::Raster(4000, 8, true, 0xFF000000u));
    tips.install("fits.png", rt::Raster(2000, 8, true, 0xFF000000u));
    EXPECT_EQ(BrushCache::tip("long.png"), nullptr);
    // Unturned and at half size this stamp would be a mere 2000 x 4, but it is refused because the
    // tip itself is, whatever the key asks for.
    EXPECT_EQ(BrushCache::stamp({"long.png", 0.5, 1, 0, 0}), nullptr);
    EXPECT_NE(BrushCache::tip("fits.png"), nullptr);
}

TEST_F(BrushCacheTest, HeldStampsStayWithinTheByteBound) {
    TipFolder tips;
    tips.install("square.png", rt::Raster(100, 100, true, 0xFF000000u));
    // Stamps of 1800 pixels square, 13 MB each: the byte bound of 64 MiB holds five of them, not 18.
    auto key = [](int n) { return StampKey{"square.png", 18 + n * 0.001, 1, 0, 0}; };
    for (int n = 0; n < 8; ++n) {
        ASSERT_NE(BrushCache::stamp(key(n)), nullptr);
        EXPECT_LE(BrushCache::stampBytes(), BrushCache::kMaxStampBytes);
    }
    // A stamp takes 1800 x 1800 x 4 = 12,960,000 bytes. Five come to 64,800,000, below the bound
    // of 67,108,864, and a sixth would pass it, so keys 3 to 7 are left.
    EXPECT_EQ(BrushCache::stampCount(), 5u);
    EXPECT_TRUE(BrushCache::holdsStamp(key(7))) << "the newest stays";
    EXPECT_FALSE(BrushCache::holdsStamp(key(2))) << "the oldest go first";
    BrushCache::clear();
    EXPECT_EQ(BrushCache::stampBytes(), 0);
}

TEST_F(BrushCacheTest, AnotherTipEmptiesBothCaches) {
    const auto tipA = BrushCache::tip(kTipA);
    ASSERT_NE(tipA, nullptr);
    BrushCache::stamp({kTipA, 0.5, 1, 0, 0});
    EXPECT_EQ(BrushCache::tip(kTipA), tipA);
    ASSERT_NE(BrushCache::stamp({kTipB, 0.5, 1, 0, 0}), nullptr);
    EXPECT_EQ(BrushCache::stampCount(), 1u);
    EXPECT_FALSE(BrushCache::holdsStamp({kTipA, 0.5, 1, 0, 0}));
    // Going back to tip A is another change of tip, so the stamp made from tip B is dropped too
    // and the count falls to 0.
    const auto reread = BrushCache::tip(kTipA);
    EXPECT_NE(reread, tipA) << "tip A is read from its file again";
    EXPECT_TRUE(reread->equals(*tipA));
    EXPECT_EQ(BrushCache::stampCount(), 0u);
}

TEST_F(BrushCacheTest, MissingTipGivesNoStampAndIsAskedForAgain) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    rt::Folders::Paths paths = rt::Folders::paths();
    paths.application = folder.path();
    rt::Folders::setPaths(paths);
    const StampKey key{QStringLiteral("tip.png"), 0.5, 1, 0, 0};
    // The failure must not be remembered: the same key is asked for again below, once the file
    // exists, and has to lead to a new read.
    EXPECT_EQ(BrushCache::stamp(key), nullptr);
    EXPECT_EQ(BrushCache::stampCount(), 0u);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_MEDIA_DIR "/") + kTipA, folder.filePath(key.url)));
    EXPECT_NE(BrushCache::stamp(key), nullptr) << "the file that appeared is read";
}
