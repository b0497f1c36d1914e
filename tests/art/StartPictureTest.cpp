/*
 * Renders the start pictures on a headless host and checks single pixels and the bounds of named
 * children. Shown does the whole set-up in its constructor, adding the picture to the stage,
 * laying it out and then rendering, so a test only reads the result. Both pictures must agree in
 * background and emblem; the title belongs to the second alone.
 */
#include "art/StartPicture.h"

#include "runtime/host/HeadlessHost.h"

#include <gtest/gtest.h>

namespace {

constexpr QRgb kPaper = qRgb(0xF4, 0xEF, 0xE8);
constexpr QRgb kInk = qRgb(0x2F, 0x3B, 0x5C);

struct Shown {
    rt::HeadlessHost host;
    art::StartPicturePtr picture;
    QImage image;

    // The host is declared before the picture and the image, so it is ready when they are made and
    // outlives them.
    Shown(int number, QSize screen) : host(screen), picture(art::StartPicture::create(number)) {
        host.stage().addChild(picture);
        picture->layout(screen.width(), screen.height());
        image = host.render();
    }
    // Measured in the stage's coordinates, so the numbers can serve as pixel positions in image.
    // The name must be that of an existing child.
    rt::Rect boundsOf(const QString& name) const {
        return picture->getChildByName(name)->getBounds(host.stagePtr().get());
    }
};

TEST(StartPicture, CoversTheScreenAndPlacesTheEmblemAlikeInBothPictures) {
    for (const QSize screen : {QSize(480, 800), QSize(1536, 2048), QSize(800, 480)}) {
        SCOPED_TRACE(testing::Message() << screen.width() << " x " << screen.height());
        const Shown first(1, screen);
        const Shown second(2, screen);
        for (const Shown* shown : {&first, &second}) {
            const QImage& image = shown->image;
            // Opposite corners show that the background reaches all four edges.
            for (const QPoint corner : {QPoint(0, 0), QPoint(screen.width() - 1, screen.height() - 1)})
                EXPECT_EQ(image.pixel(corner), kPaper);
            const rt::Rect emblem = shown->boundsOf("start_emblem");
            // The tile's edge, left of the dabs.
            EXPECT_EQ(image.pixel(int(emblem.x + emblem.width * 0.1), int(emblem.y + emblem.height / 2)),
                      kInk);
        }
        EXPECT_EQ(first.boundsOf("start_emblem"), second.boundsOf("start_emblem"));
    }
}

TEST(StartPicture, OnlyTheSecondNamesTheApplication) {
    const Shown first(1, {480, 800});
    const Shown second(2, {480, 800});
    EXPECT_EQ(first.picture->name(), "start_picture_1");
    EXPECT_EQ(second.picture->name(), "start_picture_2");
    EXPECT_EQ(first.picture->getChildByName("start_title"), nullptr);
    const auto title =
        std::dynamic_pointer_cast<rt::TextField>(second.picture->getChildByName("start_title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Velmora");
    // The name sits below the emblem, centred.
    const rt::Rect titleBounds = second.boundsOf("start_title");
    const rt::Rect emblem = second.boundsOf("start_emblem");
    EXPECT_GT(titleBounds.y, emblem.bottom());
    // 240 is half of the screen's width of 480, with one pixel allowed for rounding.
    EXPECT_NEAR(titleBounds.x + titleBounds.width / 2, 240, 1);
}

} // namespace
