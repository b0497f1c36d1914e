/*
 * Checks the artwork behind the 18 brushes that config.xml lists. The fixture parses the file
 * before each test and keeps the brush list, and the tests follow an entry's url to a texture or
 * its thumbnail url to a picture file. The size check in SetUp is fatal, so a list of another
 * length stops the test body from running and the tests can index it without checks of their own.
 */
#include "MediaTree.h"
#include "app/MediaFolder.h"

#include "app/utils/TextureUtils.h"
#include "runtime/codecs/ImageCodec.h"
#include "runtime/services/Files.h"
#include "runtime/services/Folders.h"

#include <gtest/gtest.h>

using velmora::utils::TextureUtils;
using namespace velmora::utils::configreader::datalayer;

namespace {

class BrushTips : public ::testing::Test {
protected:
    void SetUp() override {
        const StoragePtr root = mediaTree("config.xml");
        ASSERT_TRUE(root);
        brushes = root->getStorageByPath("config.brushes")->getStorageAsArray("brush");
        ASSERT_TRUE(brushes && brushes->size() == 18u);
    }

    velmora::testing::MediaFolder media_;
    std::optional<StorageList> brushes;
};

// The largest alpha on the raster's edge rows and columns.
unsigned edgeAlpha(const rt::Raster& tip) {
    // The top byte of a pixel is its alpha, so the shift by 24 leaves a value from 0 to 255.
    unsigned most = 0;
    for (int x = 0; x < tip.width(); ++x)
        most = std::max({most, tip.getPixel32(x, 0) >> 24, tip.getPixel32(x, tip.height() - 1) >> 24});
    for (int y = 0; y < tip.height(); ++y)
        most = std::max({most, tip.getPixel32(0, y) >> 24, tip.getPixel32(tip.width() - 1, y) >> 24});
    return most;
}

} // namespace

TEST_F(BrushTips, EveryTipIsABlackShapeInACompressedTextureFile) {
    for (int n = 1; n <= 18; ++n) {
        const StoragePtr brush = (*brushes)[n - 1];
        const auto tip = TextureUtils::getTexture(brush->getStorageAsString("url"));
        ASSERT_NE(tip, nullptr) << n;
        // Black everywhere, so the brush's additive colour transform gives exactly the chosen colour.
        const QByteArray pixels = tip->getPixels(tip->rect());
        // Four bytes make a pixel, alpha first and then the three colour bytes, and one pixel with
        // some alpha is enough for inked.
        bool black = true, inked = false;
        for (qsizetype i = 0; i < pixels.size(); i += 4) {
            black = black && pixels[i + 1] == 0 && pixels[i + 2] == 0 && pixels[i + 3] == 0;
            inked = inked || pixels[i] != 0;
        }
        EXPECT_TRUE(black) << n;
        EXPECT_TRUE(inked) << n;
        EXPECT_EQ(edgeAlpha(*tip), 0u) << "brush " << n << " shows its rectangle";
        // Some brushes have no "br" node, so its presence is tested before its text is read.
        const bool followsStroke = brush->getStorage("br") && brush->getStorageAsString("br") == "3";
        if (followsStroke) {
            EXPECT_GT(tip->width(), tip->height()) << "brush " << n << " lies along the stroke";
        }
    }
}

TEST_F(BrushTips, EveryBrushHasAThumbnailPicture) {
    for (int n = 1; n <= 18; ++n) {
        const QString name = (*brushes)[n - 1]->getStorageByPath("thumbnail.url")->toString();
        const auto bytes = rt::Files::read(rt::Folders::insideApplication(name));
        ASSERT_TRUE(bytes) << name.toStdString();
        const auto picture = rt::ImageCodec::decode(*bytes);
        ASSERT_TRUE(picture) << name.toStdString();
        EXPECT_EQ(picture->height(), 69) << "one picker row";
    }
}
