/*
 * Saves paintings to the gallery through the running application and checks the files on disk, the
 * notice shown to the user and the raster behind the export. Most tests draw with line(), press
 * the real buttons through save() and then compare three things: the folder's contents, the
 * version the container remembers as saved, and the animation StatusAnimation is playing, where -1
 * stands for none. Failures are provoked by putting a plain file where the gallery folder belongs
 * or by reporting a nearly full volume. The file's name, the raster's size and frame, and the
 * refresh wrapper are checked directly.
 */
#include "Pictures.h"
#include "app/HeadlessVelmora.h"
#include "app/export/GalleryFile.h"
#include "app/refreshgallery/RefreshGallery.h"
#include "app/utils/StatusAnimation.h"
#include "runtime/codecs/ImageCodec.h"
#include "runtime/render/Raster.h"
#include "runtime/services/FakeVolumes.h"
#include "runtime/services/Files.h"
#include "runtime/text/TextField.h"
#include "app/utils/Translator.h"

#include <QDir>
#include <gtest/gtest.h>

using velmora::export_::GalleryFile;
using velmora::history::NewTimeMachine;
using velmora::utils::StatusAnimation;

namespace {

// The running application on a 480 x 800 phone, saving through the options panel's real button.
class GallerySaveTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(app.start()); }

    velmora::DocumentContainer& container() const { return *app.controller->documentContainer(); }
    QString gallery() const { return GalleryFile::folder(); }
    // Hidden files count as well, so a leftover under a dotted name would show up in the totals. A
    // folder that does not exist gives an empty list.
    QStringList pictures() const { return QDir(gallery()).entryList(QDir::Files | QDir::Hidden); }
    // Opens the options panel, presses save and waits for the request and the panel's slide.
    void save() {
        // A failed ASSERT leaves only this helper, so callers wrap save() in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(app.tap(QStringLiteral("options_btn")));
        app.host().advance(400);
        ASSERT_TRUE(container().optionsOn());
        ASSERT_TRUE(app.tap(QStringLiteral("btn_save")));
        app.host().advance(800);
        EXPECT_FALSE(container().optionsOn());
    }
    // A shallow V from y down to y + 40 and back, so calls with different y leave different
    // pictures.
    void line(double y) { app.stroke({{60, y}, {200, y + 40}, {380, y}}); }

    velmora::testing::HeadlessVelmora app;
};

TEST_F(GallerySaveTest, EachVersionOfThePictureIsSavedOnce) {
    line(100);
    ASSERT_NO_FATAL_FAILURE(save());
    EXPECT_EQ(pictures().size(), 1);
    EXPECT_EQ(container().currentVersion(), NewTimeMachine::paintingVersion());
    EXPECT_EQ(StatusAnimation::instance()->activeAnimation(), StatusAnimation::OK);
    ASSERT_NO_FATAL_FAILURE(save());
    EXPECT_EQ(pictures().size(), 1) << "nothing changed";
    line(300);
    ASSERT_NO_FATAL_FAILURE(save());
    EXPECT_EQ(pictures().size(), 2) << "a stroke";
    // The undo brings back the picture that was saved first, yet a third file is expected: what
    // counts is a change since the last save, not whether an equal picture was saved before.
    NewTimeMachine::undo();
    ASSERT_NO_FATAL_FAILURE(save());
    EXPECT_EQ(pictures().size(), 3) << "an undo";
    // Saves within one second keep every earlier picture under a numbered name.
    for (const QString& name : pictures())
        EXPECT_TRUE(name.startsWith(QStringLiteral("fresko_")) && name.endsWith(QStringLiteral(".jpg")))
            << name.toStdString();
}

TEST_F(GallerySaveTest, TheBlankStartIsNotSaved) {
    ASSERT_NO_FATAL_FAILURE(save());
    // A save with nothing to store must not even create the folder, nor show success or failure.
    EXPECT_FALSE(rt::Files::exists(gallery()));
    EXPECT_EQ(StatusAnimation::instance()->activeAnimation(), -1);
    EXPECT_TRUE(container().currentVersion().isEmpty());
}

TEST_F(GallerySaveTest, TheSavedFileHoldsTheCanvas) {
    line(100);
    app.setColor(0x3050E0);
    line(400);
    ASSERT_NO_FATAL_FAILURE(save());
    ASSERT_EQ(pictures().size(), 1);
    const auto bytes = rt::Files::read(gallery() + pictures().front());
    ASSERT_TRUE(bytes);
    const auto decoded = rt::ImageCodec::decode(*bytes);
    ASSERT_TRUE(decoded);
    const QImage& canvas = app.canvas().image();
    // Must stop the test when sizes differ, since the comparison below reads both images at the
    // same coordinates.
    ASSERT_EQ(decoded->size(), canvas.size());
    // JPEG changes single pixels, above all along the strokes, so the mean over all pixels and
    // channels is compared, on a scale of 0 to 255.
    EXPECT_LT(velmora::testing::meanChannelDifference(*decoded, canvas), 1.5) << "within JPEG error";
}

// The success animation plays once to its end and then hides the piece; a second success while it
// plays does not restart it.
TEST_F(GallerySaveTest, TheSuccessAnimationPlaysOnTopAndHides) {
    line(100);
    ASSERT_NO_FATAL_FAILURE(save());
    const auto piece = StatusAnimation::instance();
    EXPECT_TRUE(piece->visible());
    EXPECT_EQ(piece->parent(), &app.host().stage());
    // The last child of the stage is painted last, so the piece lies over everything else.
    EXPECT_EQ(app.host().stage().getChildAt(app.host().stage().numChildren() - 1), piece);
    // Asks for success again while the first run is still on screen; the 40 frames below must be
    // enough for the rest of that run.
    piece->showAnimation(StatusAnimation::OK);
    app.host().frames(40);
    EXPECT_FALSE(piece->visible());
    EXPECT_EQ(piece->activeAnimation(), -1);
}

// Where the gallery cannot take the file, nothing is left there, no success is shown and the user
// is told; the next save tries again.
TEST_F(GallerySaveTest, AFailedWriteLeavesNoFileAndSaysSo) {
    // The folder's path ends in a slash, so a dummy name is added and cut off again together with
    // it. The result is the path of the Fresko folder itself, without the slash.
    const QString dcim = QFileInfo(gallery() + QStringLiteral("x")).absolutePath();
    // With a plain file at this path the folder cannot be created, so the write of the picture has
    // to fail.
    ASSERT_TRUE(rt::Files::write(dcim, "a file where the gallery folder belongs"));
    line(100);
    ASSERT_NO_FATAL_FAILURE(save());
    EXPECT_EQ(StatusAnimation::instance()->activeAnimation(), StatusAnimation::FAILED);
    // The version is remembered only after a successful write; otherwise the retry below would
    // take the picture for saved and skip it.
    EXPECT_TRUE(container().currentVersion().isEmpty());
    // The blocking file is the only entry beside which a partly written picture could have been
    // left.
    EXPECT_EQ(rt::Files::list(QFileInfo(dcim).absolutePath()), QStringList{QStringLiteral("Fresko")});
    app.host().frames(40);
    ASSERT_TRUE(rt::Files::remove(dcim));
    ASSERT_NO_FATAL_FAILURE(save());
    EXPECT_EQ(pictures().size(), 1);
}

// Every text field inside node.
void collectFields(const rt::DisplayObject& node, std::vector<const rt::TextField*>& fields) {
    // Walks the tree depth first and adds to the caller's list. The pointers are borrowed, so they
    // hold only as long as the nodes stay in the tree.
    if (const auto* field = dynamic_cast<const rt::TextField*>(&node))
        fields.push_back(field);
    if (const auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&node))
        for (int i = 0; i < container->numChildren(); ++i)
            collectFields(*container->getChildAt(i), fields);
}

// Reads the notice as it stands now, so it has to be called again after each save; a list from an
// earlier one may point to fields that are gone.
std::vector<const rt::TextField*> noticeFields() {
    std::vector<const rt::TextField*> fields;
    collectFields(*StatusAnimation::instance(), fields);
    return fields;
}

// The failure card is a wide card with a cross at its left and its words beside the cross, saying
// why in the language of the texts; it stays three seconds and more, and a tap on it lets it go.
TEST_F(GallerySaveTest, TheFailureCardSaysWhyAndStaysUntilTapped) {
    // The blocked folder stays in place for all three cases, so with a full volume the lack of
    // space must be named even though the folder cannot be written either.
    const struct {
        const char* language;
        bool full;
        const char* reason;
    } cases[] = {{"en", false, "The gallery folder cannot be written"},
                 {"ua", true, "На устройстве нет места"},
                 {"en", true, "There is no space left on the device"}};
    const QString dcim = QFileInfo(gallery() + QStringLiteral("x")).absolutePath();
    ASSERT_TRUE(rt::Files::write(dcim, "a file where the gallery folder belongs"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        auto volumes = std::make_shared<rt::FakeVolumes>();
        volumes->set(app.path("home"), c.full ? 1000 : 1'000'000'000);
        rt::Volumes::setCurrent(volumes);
        velmora::utils::Translator::instance().setLanguage(QString::fromLatin1(c.language));
        // The distance between c and the start of the array is the case's index, which puts the
        // lines at y = 100, 140 and 180. It works only because c is a reference into the array.
        line(100 + 40 * (&c - cases));
        ASSERT_NO_FATAL_FAILURE(save());
        rt::Volumes::setCurrent(nullptr);
        const auto piece = StatusAnimation::instance();
        ASSERT_EQ(piece->activeAnimation(), StatusAnimation::FAILED);
        velmora::testing::keepPicture(app.host().render(), QStringLiteral("save_failed_%1_%2")
                                                               .arg(QLatin1String(c.language))
                                                               .arg(c.full ? "full" : "locked"));
        const rt::Rect card = piece->getBounds(&app.host().stage());
        EXPECT_GT(card.width, 3 * card.height) << "a wide card, not a square";
        // Turns the card's own units into stage units, in which the bounds are measured; the cross
        // takes the first 58 units of the card.
        const double unit = piece->scaleX();
        QStringList texts;
        for (const rt::TextField* field : noticeFields()) {
            const rt::Rect words = field->getBounds(&app.host().stage());
            EXPECT_GE(words.x, card.x + 58 * unit) << "right of the cross";
            EXPECT_LE(words.x + words.width, card.x + card.width) << "inside the card";
            texts << field->text();
        }
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.reason))) << texts.join(" | ").toStdString();
        // These 3000 ms come on top of the 800 that save() waits after the press.
        app.host().advance(3000);
        EXPECT_EQ(piece->activeAnimation(), StatusAnimation::FAILED) << "still there after 3 s";
        const rt::Point middle{card.x + card.width / 2, card.y + card.height / 2};
        app.host().mouseDown(middle);
        app.host().mouseUp(middle);
        // The card must be gone before the next case starts, because that one checks the notice of
        // its own save.
        app.host().advance(300);
        EXPECT_EQ(piece->activeAnimation(), -1) << "a tap lets it go";
    }
}

// The success tick names the folder the picture went to.
TEST_F(GallerySaveTest, TheSuccessTickNamesTheGalleryFolder) {
    line(100);
    ASSERT_NO_FATAL_FAILURE(save());
    QStringList texts;
    for (const rt::TextField* field : noticeFields())
        texts << field->text();
    // The notice may hold other fields too, so the folder only has to be among the texts.
    EXPECT_TRUE(texts.contains(QStringLiteral("DCIM/Fresko"))) << texts.join(" | ").toStdString();
    velmora::testing::keepPicture(app.host().render(), QStringLiteral("save_succeeded"));
}

TEST(GalleryFileTest, TheNameIsTheLocalDateAndTime) {
    // Year and month stand together, then a space, the day, an underscore and the time, each part
    // padded with zeros: 9:05:03 becomes 090503.
    EXPECT_EQ(GalleryFile::baseName(QDateTime(QDate(2031, 12, 1), QTime(9, 5, 3))),
              QStringLiteral("fresko_203112 01_090503"));
    EXPECT_EQ(GalleryFile::baseName(QDateTime(QDate(2031, 5, 7), QTime(23, 31, 59))),
              QStringLiteral("fresko_203105 07_233159"));
    // The closing slash matters, because callers append the file name directly.
    EXPECT_TRUE(GalleryFile::folder().endsWith(QStringLiteral("/DCIM/Fresko/")));
}

// The picture is the whole document at document coordinates, whatever the canvas's zoom and pan.
TEST_F(GallerySaveTest, TheExportRasterIsTheWholeDocument) {
    line(100);
    app.controller->setDocumentSize({0, 0, 480, 700.5});
    // The half row of the 700.5 is dropped, and at scale 0.5 the height of 350.25 becomes 350. The
    // frame adds 5 pixels left, right and above and 34 below: 480 + 10 = 490 and 700 + 39 = 739.
    const struct {
        bool frame;
        double scale;
        QSize size;
        int inset;
    } cases[] = {{false, 1, {480, 700}, 0}, {true, 1, {490, 739}, 5}, {false, 0.5, {240, 350}, 0}};
    for (const auto& c : cases) {
        const auto raster = container().getBitmap(c.frame, c.scale);
        ASSERT_TRUE(raster);
        EXPECT_EQ(QSize(raster->width(), raster->height()), c.size);
        EXPECT_FALSE(raster->transparent());
        // Looks at the document's last row, which must be painted to its end: with the frame 739 -
        // 1 - 34 = 704, the same as 5 + 700 - 1.
        EXPECT_EQ(raster->getPixel(c.inset, c.size.height() - 1 - (c.frame ? 34 : 0)), 0xFFFFFFu);
        if (c.frame) {
            // Pixel 4, 4 is the last of the frame's corner and 5, 5 the first of the document; on
            // the right the frame begins at 5 + 480 = 485, so 486 lies in it.
            EXPECT_EQ(raster->getPixel(4, 4), 0xF4F4F4u);
            EXPECT_EQ(raster->getPixel(5, 5), 0xFFFFFFu);
            EXPECT_EQ(raster->getPixel(486, 200), 0xF4F4F4u);
        }
    }
    const auto before = container().getBitmap(true);
    velmora::testing::keepPicture(before->image(), QStringLiteral("export_framed"));
    // Zoom and a shift of the canvas change only the view, so a second export must match the first
    // pixel for pixel.
    container().scaleCanvas(3, {240, 300});
    container().layerContainer()->setX(container().layerContainer()->x() - 150);
    EXPECT_TRUE(container().getBitmap(true)->equals(*before));
    const auto jpeg = container().getJPEG(99, true);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(rt::ImageCodec::decode(*jpeg)->size(), QSize(490, 739));
}

// This build offers no gallery-refresh extension: the wrapper says so and the save goes on without.
TEST(RefreshGalleryTest, IsNotSupportedWithoutTheExtension) {
    using velmora::refreshgallery::RefreshGallery;
    // If instance() returns, FAIL ends the test; an exception of another type is not caught here
    // and fails it too.
    try {
        RefreshGallery::instance();
        FAIL() << "made without the extension";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(QString::fromStdString(error.what()), RefreshGallery::kNotSupported);
    }
}

} // namespace
