/*
 * Drives a headless app with scripted pointer, touch, key and file-chooser input to check pictures
 * on the vector layer, from drawing the frame and choosing a source to selecting, transforming and
 * deleting. The fixture's helpers build on one another: a frame is dragged out or a picture is
 * created directly, a click selects it, and a handle drag changes it, after which bounds, matrix
 * and stored data are read back. Picture bytes are kept in ImageSprite's static table under the id
 * in the object's "bitmap" entry. File choosers and cameras come from installed factories, which
 * have to be in place before the source that needs them is opened. The last tests cover the dashed
 * outline by itself and a two-finger pinch.
 */
#include "app/HeadlessVelmora.h"
#include "app/layers/vectorlayer/DashedLine.h"
#include "app/layers/vectorlayer/FileSource.h"
#include "app/layers/vectorlayer/ImageSprite.h"
#include "app/layers/vectorlayer/Selection.h"
#include "app/layers/vectorlayer/SelectionHandle.h"
#include "app/layers/vectorlayer/WebcamSource.h"
#include "app/tools/imagetool/ImageTool.h"
#include "app/tools/selectiontool/SelectionTool.h"
#include "runtime/codecs/ImageCodec.h"
#include "runtime/host/ScriptedFileChooser.h"
#include "runtime/platform/Camera.h"
#include "runtime/render/Raster.h"

#include <QFile>
#include <gtest/gtest.h>
#include <cmath>

namespace {

using velmora::layers::vectorlayer::DashedLine;
using velmora::layers::vectorlayer::FileSource;
using velmora::layers::vectorlayer::ImageSprite;
using velmora::layers::vectorlayer::ImageSpritePtr;
using velmora::layers::vectorlayer::Selection;
using velmora::layers::vectorlayer::WebcamSource;

// An opaque picture of the size, or one whose top-left 20 x 20 corner is fully transparent.
QByteArray pictureBytes(int width, int height, bool transparentCorner = false) {
    // The format has an alpha channel, so the PNG can carry the transparent corner. The flag sits
    // in the outer loop's condition: when it is false no pixel is touched and the picture stays
    // opaque. A picture with the corner must measure at least 20 on both sides.
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(qRgb(0xFF, 0x7A, 0x66));
    for (int y = 0; transparentCorner && y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            picture.setPixel(x, y, qRgba(0, 0, 0, 0));
    return *rt::ImageCodec::encodePng(picture);
}

// Compares the two bytes that open a JPEG stream, so it tells the format without decoding and says
// nothing about whether the rest is intact.
bool isJpeg(const QByteArray& bytes) {
    return bytes.startsWith("\xFF\xD8");
}

// The hex escape ends before P, which is no hex digit, so the literal is the byte 0x89 followed by
// the letters PNG, the start of the PNG signature.
bool isPng(const QByteArray& bytes) {
    return bytes.startsWith("\x89PNG");
}

// Starts an app of its own for each test and swaps the file chooser for a scripted one. The
// factory is installed through a static call and outlives the fixture object, so TearDown takes it
// out again.
class PlacedPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(app.start());
        rt::Provider<rt::FileChooser>::install([] { return std::make_shared<rt::ScriptedFileChooser>(); });
    }
    void TearDown() override { rt::Provider<rt::FileChooser>::install(nullptr); }

    std::vector<velmora::layers::vectorlayer::VectorObjectPtr> objects() const {
        return app.controller->vectorLayer()->objects();
    }
    // Null both for an empty layer and when the object added last is not an image, so callers that
    // expect a picture assert on the result first.
    ImageSpritePtr lastImage() const {
        const auto all = objects();
        return all.empty() ? nullptr : std::dynamic_pointer_cast<ImageSprite>(all.back());
    }
    // A drag of the image tool in document units.
    ImageSpritePtr placeFrame(rt::Point from, rt::Point to) {
        // The tool is chosen on each call because the release of the drag hands over to the
        // selection tool; a second frame would otherwise be drawn with the wrong tool.
        app.controller->selectToolById(QStringLiteral("image"));
        app.stroke({from, to});
        app.run(300);
        return lastImage();
    }
    // A picture of exactly the frame at (x, y), placed as a restored record would be.
    ImageSpritePtr placePicture(rt::Rect frame) {
        // Skips the image tool and its dialog. The bytes are made to the frame's own size, so
        // fitting neither scales nor shifts the picture and its bounds equal the frame: {50, 50,
        // 100, 50} spans (50, 50) to (150, 100). The size is cut to int, so pass whole numbers.
        const auto node = app.controller->createVectorObject(
            app.controller->vectorLayer().get(),
            {{"class", ImageSprite::CLASS}, {"x", frame.x}, {"y", frame.y}, {"width", frame.width},
             {"height", frame.height}});
        auto image = std::dynamic_pointer_cast<ImageSprite>(node);
        app.controller->vectorLayer()->addObject(image);
        image->setSource(nullptr, pictureBytes(int(frame.width), int(frame.height)));
        app.run(50);
        return image;
    }
    // A frame from (100, 100) to (300, 300) whose file source is answered with a file of the bytes.
    ImageSpritePtr placeFile(const QByteArray& bytes) {
        // The file's extension names no picture format, so the bytes have to speak for themselves.
        // These checks are EXPECT, not ASSERT, because a fatal assertion cannot be used in a
        // function that returns a value.
        const QString file = app.path(QStringLiteral("picture.img"));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        auto image = placeFrame({100, 100}, {300, 300});
        // The tile has to be tapped before the pick, since the pick answers the chooser that the
        // tap opens. The file is closed by then, so its bytes are written out and can be read.
        EXPECT_TRUE(app.tap(QStringLiteral("ui.file_cl")));
        rt::ScriptedFileChooser::pick(file);
        app.run(200);
        return image;
    }
    // Selects the picture with a click at its middle, with the selection tool active.
    std::shared_ptr<Selection> clickToSelect(const ImageSpritePtr& image) {
        // A stroke of one point is a press and release on the spot, so it selects without moving.
        // The result is null if the click selected nothing, which the callers that use it assert
        // against.
        app.controller->selectToolById(QStringLiteral("selection"));
        const rt::Rect b = image->getBoundsRect();
        app.stroke({{b.x + b.width / 2, b.y + b.height / 2}});
        return image->selection();
    }
    // A press on the selection's handle, moves to `to` (document units) and a release.
    void dragHandle(const std::shared_ptr<Selection>& selection, const QString& name, rt::Point to) {
        // The handle's own x and y serve as document coordinates for the press. The point halfway
        // gives the gesture a move before the last one: dragging c4 from (150, 100) to (250, 150)
        // passes through (200, 125).
        const auto handle = selection->getChildByName(name);
        app.stroke({{handle->x(), handle->y()}, {(handle->x() + to.x) / 2, (handle->y() + to.y) / 2}, to});
    }

    velmora::testing::HeadlessVelmora app;
};

// One drag of the image tool and the frame it must leave. The document's size is known only once
// the app runs, so a case that expects the whole document leaves `expected` at zero and the test
// fills it in.
struct FrameCase {
    const char* name;
    rt::Point from, to;
    rt::Rect expected;  // x, y: the object's position; width, height: the frame; 0 x 0 is the document.
};

class ImageToolFrameTest : public PlacedPicturesTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(ImageToolFrameTest, TheDragMakesTheFrameAndTheReleaseOpensTheSourceDialog) {
    const FrameCase& c = GetParam();
    const auto image = placeFrame(c.from, c.to);
    ASSERT_NE(image, nullptr);
    const rt::Rect& document = app.controller->documentSize();
    // A zero width is the marker for the whole document; other cases are compared with their own
    // numbers.
    const rt::Rect expected = c.expected.width == 0 ? rt::Rect{0, 0, document.width, document.height} : c.expected;
    EXPECT_EQ(image->getNativePosition(), (rt::Point{expected.x, expected.y}));
    EXPECT_DOUBLE_EQ(image->frame().width, expected.width);
    EXPECT_DOUBLE_EQ(image->frame().height, expected.height);
    EXPECT_TRUE(image->hasDialog());
    // The image tool serves for one frame: after the release the selection tool is active, while
    // the source dialog is still open.
    EXPECT_EQ(app.controller->activeToolClass(), &velmora::tools::selectiontool::SelectionTool::type());
}

// A drag of 9 x 5 counts as a tap and gives the whole document. In the up-and-left case the
// position stays at the press point (300, 300) and the size is the absolute distance, 200 x 200.
// From (100, 120) to (260, 200) the frame is 160 x 80.
INSTANTIATE_TEST_SUITE_P(Drags, ImageToolFrameTest,
                         ::testing::Values(FrameCase{"Tap", {200, 200}, {200, 200}, {}},
                                           FrameCase{"UnderTenBothWays", {200, 200}, {209, 205}, {}},
                                           FrameCase{"UpAndLeft", {300, 300}, {100, 100}, {300, 300, 200, 200}},
                                           FrameCase{"DownAndRight", {100, 120}, {260, 200}, {100, 120, 160, 80}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The test's own pointer keeps the object alive after the layer has let go of it, so its inactive
// state can still be read.
TEST_F(PlacedPicturesTest, CancellingTheDialogBeforeAnySourceRemovesTheObject) {
    const auto image = placeFrame({100, 100}, {300, 300});
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(app.tap(QStringLiteral("ui.close_cl")));
    app.run(100);
    EXPECT_FALSE(image->isActive());
    EXPECT_TRUE(objects().empty());
}

// No camera factory is installed here, so the source has to work without one: it is still created
// and set on the image, but shows one child in place of the photo button.
TEST_F(PlacedPicturesTest, TheWebcamTileGivesACameraSourceThatSaysWhenThereIsNoCamera) {
    const auto image = placeFrame({100, 100}, {300, 300});
    ASSERT_TRUE(app.tap(QStringLiteral("ui.webcam_cl")));
    app.run(100);
    const auto camera = std::dynamic_pointer_cast<WebcamSource>(image->source());
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->hasCamera()) << "this machine has no camera";
    EXPECT_TRUE(rt::NodePath::find(*camera, QStringLiteral("c"))->visible());
    EXPECT_FALSE(rt::NodePath::find(*camera, QStringLiteral("photo_cl"))->visible());
}

// A picture file and the format it must be kept in. Both inputs are themselves PNG files, so the
// opaque case shows that the picture is encoded anew as JPEG and not stored as it came.
struct FileCase {
    const char* name;
    QByteArray bytes;
    bool png;
};

class FileSourceFormatTest : public PlacedPicturesTest, public ::testing::WithParamInterface<FileCase> {};

// Through the file tile and the chooser: the picture kept is PNG only when transparency must survive.
TEST_P(FileSourceFormatTest, ThePictureIsKeptAsPngOnlyWithATransparentPixel) {
    const auto image = placeFile(GetParam().bytes);
    ASSERT_EQ(image->source(), nullptr) << "the file source has handed over the picture";
    // The object's data holds just the id; the bytes are looked up in the static table under it.
    const QString id = image->getData().get(QStringLiteral("bitmap")).toText();
    ASSERT_TRUE(ImageSprite::libHashTable().contains(id));
    const QByteArray kept = ImageSprite::libHashTable().at(id);
    EXPECT_EQ(isPng(kept), GetParam().png);
    EXPECT_EQ(isJpeg(kept), !GetParam().png);
    EXPECT_TRUE(image->getData().get(QStringLiteral("ready")).toBool());
    // The 400 x 200 picture goes into a 200 x 200 frame at (100, 100). The width limits the scale
    // to 0.5, giving 200 x 100, and the 100 units left over in height are halved, so y is 100 + 50
    // = 150.
    EXPECT_EQ(image->getBoundsRect(), (rt::Rect{100, 150, 200, 100})) << "200 x 100 fitted and centred";
}

// The case list is evaluated when the tests are registered, before a fixture or app exists, so the
// pictures are made by a free function.
INSTANTIATE_TEST_SUITE_P(Pictures, FileSourceFormatTest,
                         ::testing::Values(FileCase{"OpaquePhoto", pictureBytes(400, 200), false},
                                           FileCase{"TransparentCorner", pictureBytes(400, 200, true), true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    QByteArray bytes;
};

// A 30000 x 30000 PNG header (with its checksum) over a small picture's data.
QByteArray hugePngHeader() {
    // The fixture is stored as a file because its header and data disagree, which an encoder would
    // not produce. Decoded at four bytes a pixel, the declared size would need 3.6 billion bytes.
    // The result is empty if the file cannot be opened.
    QFile file(VELMORA_SOURCE_DIR "/tests/fixtures/huge_header.png");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs inputs that fail in different ways, a declared size far too large, a JPEG cut to its first
// 300 bytes and plain text, through the same path as a good file and expects the same answer for
// them.
class FileSourceRefusalTest : public PlacedPicturesTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(FileSourceRefusalTest, AHostileFileLeavesTheSourceWaitingWithAMessage) {
    const auto image = placeFile(GetParam().bytes);
    // After a good file the source is null; here it must still be the file source, so the user can
    // choose again. The data has no "bitmap" entry, so a saved record would not point at a picture
    // that was refused.
    const auto source = std::dynamic_pointer_cast<FileSource>(image->source());
    ASSERT_NE(source, nullptr) << "still waiting";
    EXPECT_EQ(source->message(), QStringLiteral("This picture cannot be opened. Tap to choose another one"));
    EXPECT_FALSE(image->getData().has(QStringLiteral("bitmap")));
}

INSTANTIATE_TEST_SUITE_P(Files, FileSourceRefusalTest,
                         ::testing::Values(RefusedCase{"HugeDeclaredSize", hugePngHeader()},
                                           RefusedCase{"TruncatedJpeg",
                                                       rt::ImageCodec::encodeJpeg(QImage(64, 64, QImage::Format_RGB32), 90)
                                                           ->left(300)},
                                           RefusedCase{"NoPicture", QByteArray("hello")}),
                         [](const auto& info) { return std::string(info.param.name); });

// Hands the image the bytes already kept under its id. Getting the same bitmap object back shows
// that nothing was decoded again, and the unchanged table size shows that the bytes were not
// stored under a second id.
TEST_F(PlacedPicturesTest, TheSameBytesAreNotDecodedTwice) {
    const auto image = placePicture({50, 50, 100, 50});
    const auto shown = image->picture()->bitmapData();
    const QString id = image->getData().get(QStringLiteral("bitmap")).toText();
    const std::size_t pictures = ImageSprite::libHashTable().size();
    image->setSource(nullptr, QByteArray(ImageSprite::libHashTable().at(id)));
    app.run(50);
    EXPECT_EQ(image->picture()->bitmapData(), shown);
    EXPECT_EQ(ImageSprite::libHashTable().size(), pictures);
}

TEST_F(PlacedPicturesTest, SetDataRoundTripsThroughANewObject) {
    const auto image = placePicture({50, 50, 100, 50});
    const auto selection = clickToSelect(image);
    ASSERT_NE(selection, nullptr);
    // Doubling the picture first gives it a matrix other than the identity. Without this, a copy
    // that lost its matrix would still compare equal.
    dragHandle(selection, QStringLiteral("c4"), {250, 150});
    const auto copy = app.controller->createVectorObject(app.controller->vectorLayer().get(), image->getData());
    const auto restored = std::dynamic_pointer_cast<ImageSprite>(copy);
    app.controller->vectorLayer()->addObject(restored);
    app.run(50);
    EXPECT_EQ(restored->getData(), image->getData());
    EXPECT_EQ(restored->getNativeMatrix(), image->getNativeMatrix());
    EXPECT_EQ(restored->getBoundsRect(), image->getBoundsRect());
}

// One gesture on the picture of 100 x 50 at (50, 50), with the bounds and the matrix it must
// leave. A point (x, y) maps to (a x + c y, b x + d y), so 0, 1, -1, 0 is a quarter turn that
// takes (x, y) to (-y, x).
struct GestureCase {
    const char* name;
    const char* handle;  // empty: a drag from inside the frame
    rt::Point to;
    rt::Rect bounds;
    double a, b, c, d;  // the committed matrix, about the object's origin
};

class SelectionGestureTest : public PlacedPicturesTest, public ::testing::WithParamInterface<GestureCase> {};

// A picture of 100 x 50 at (50, 50): c1 (50, 50), c4 (150, 100), r4 (160, 110), centre (100, 75).
TEST_P(SelectionGestureTest, AGestureCommitsOnRelease) {
    const GestureCase& g = GetParam();
    const auto image = placePicture({50, 50, 100, 50});
    const auto selection = clickToSelect(image);
    ASSERT_NE(selection, nullptr);
    if (*g.handle)
        dragHandle(selection, QString::fromLatin1(g.handle), g.to);
    else
        app.stroke({{100, 75}, {110, 80}, g.to});
    // Bounds and matrix are compared with a tolerance because the pointer positions go through
    // screen coordinates and back, which can leave rounding in the last digits.
    const rt::Rect bounds = image->getBoundsRect();
    EXPECT_NEAR(bounds.x, g.bounds.x, 1e-6);
    EXPECT_NEAR(bounds.y, g.bounds.y, 1e-6);
    EXPECT_NEAR(bounds.width, g.bounds.width, 1e-6);
    EXPECT_NEAR(bounds.height, g.bounds.height, 1e-6);
    const rt::Matrix m = image->getNativeMatrix();
    EXPECT_NEAR(m.a, g.a, 1e-9);
    EXPECT_NEAR(m.b, g.b, 1e-9);
    EXPECT_NEAR(m.c, g.c, 1e-9);
    EXPECT_NEAR(m.d, g.d, 1e-9);
    // getMatrix must equal the native matrix once the gesture is over; a difference would mean
    // that the drag was shown but not fully committed.
    EXPECT_EQ(image->getMatrix(), m) << "nothing left in preview";
    EXPECT_EQ(selection->rect(), bounds) << "the frame follows";
}

// A corner scales about the opposite one: c4 goes from (100, 50) to (200, 100) away from c1, a
// factor of 2. c1 ends as far beyond c4 as it began before it, a factor of -1, and its halfway
// move lands on c4 itself, where the scale is zero; the result must still come from the last
// point. r4 lies (60, 35) from the centre and ends at (-35, 60), a quarter turn. The plain drag
// adds (30, 20).
INSTANTIATE_TEST_SUITE_P(
    Gestures, SelectionGestureTest,
    ::testing::Values(GestureCase{"C4TwiceAsFarDoubles", "c4", {250, 150}, {50, 50, 200, 100}, 2, 0, 0, 2},
                      GestureCase{"C1PastC4Mirrors", "c1", {250, 150}, {150, 100, 100, 50}, -1, 0, 0, -1},
                      GestureCase{"R4QuarterTurn", "r4", {65, 135}, {75, 25, 50, 100}, 0, 1, -1, 0},
                      GestureCase{"DragMoves", "", {130, 95}, {80, 70, 100, 50}, 1, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The first drag adds (30, 20) and moves the picture to (80, 70). The second adds (20, 0) and must
// reach (100, 70); counted from the old place it would end at (70, 50). The stored "x" is read in
// between, since the data has to follow the commit too.
TEST_F(PlacedPicturesTest, ACommittedDragIsWhereTheNextGestureStarts) {
    const auto image = placePicture({50, 50, 100, 50});
    clickToSelect(image);
    app.stroke({{100, 75}, {130, 95}});
    EXPECT_EQ(image->getNativePosition(), (rt::Point{80, 70}));
    EXPECT_EQ(image->getData().get(QStringLiteral("x")).toNumber(), 80);
    app.stroke({{120, 90}, {140, 90}});
    EXPECT_EQ(image->getNativePosition(), (rt::Point{100, 70}));
}

TEST_F(PlacedPicturesTest, ASelectionOfEmptyBoundsShowsNoHandlesAndNoOutline) {
    // With no width, height or picture the object has no area, so there is nothing to click and
    // the test calls select() directly.
    const auto node = app.controller->createVectorObject(app.controller->vectorLayer().get(),
                                                         {{"class", ImageSprite::CLASS}, {"x", 10}, {"y", 10}});
    auto image = std::dynamic_pointer_cast<ImageSprite>(node);
    app.controller->vectorLayer()->addObject(image);
    const auto selection = image->select();
    ASSERT_NE(selection, nullptr);
    EXPECT_TRUE(selection->rect().isEmpty());
    for (const char* name : {"c1", "c2", "c3", "c4", "r1", "r2", "r3", "r4", "delete_btn"})
        EXPECT_FALSE(selection->getChildByName(QString::fromLatin1(name))->visible()) << name;
    // The outline is the selection's first child, under the handles. Its bounds are taken in its
    // own coordinates, so they are empty only if no dash was drawn, wherever the selection stands.
    const auto outline = std::dynamic_pointer_cast<DashedLine>(selection->getChildAt(0));
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->getBounds(outline.get()).isEmpty()) << "no outline drawn";
}

// One way to delete the selected picture, by a key given by name or by the button on the
// selection.
struct DeleteCase {
    const char* name;
    const char* key;  // empty: the delete button
};

class SelectionDeleteTest : public PlacedPicturesTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(SelectionDeleteTest, DestroysTheObjectsAndTheFrame) {
    const auto image = placePicture({50, 50, 100, 50});
    const auto selection = clickToSelect(image);
    ASSERT_NE(selection, nullptr);
    if (*GetParam().key)
        app.host().key(*rt::KeyTable::byName(QString::fromLatin1(GetParam().key)));
    else
        ASSERT_TRUE(app.tap(QStringLiteral("vector_layer.selection.delete_btn")));
    EXPECT_TRUE(objects().empty());
    // The test still holds the selection, so a null parent shows that it was taken off the layer
    // and not merely left without an object.
    EXPECT_EQ(selection->parent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, SelectionDeleteTest,
                         ::testing::Values(DeleteCase{"DeleteKey", "DELETE"}, DeleteCase{"Backspace", "BACKSPACE"},
                                           DeleteCase{"Button", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// A camera whose every frame is one opaque colour.
class StillCamera : public rt::Camera {
public:
    // The requested mode is ignored, so frames stay 64 x 48 whatever the source asks for, and the
    // expected bounds can be worked out from that ratio.
    void setMode(int, int, double) override {}
    QImage currentFrame() const override {
        QImage frame(64, 48, QImage::Format_RGB32);
        frame.fill(0xFF35C2B1);
        return frame;
    }
};

TEST_F(PlacedPicturesTest, ATapOnTheCameraSourceTakesOnePhotoKeptAsJpeg) {
    // The camera has to be installed before the tile is tapped, as the tap creates the source that
    // looks for one.
    rt::Provider<rt::Camera>::install([] { return std::make_shared<StillCamera>(); });
    // The frame is 200 x 150, the same 4:3 ratio as the camera's 64 x 48, so the photo fits with
    // no margin and the bounds equal the frame.
    const auto image = placeFrame({100, 100}, {300, 250});
    ASSERT_TRUE(app.tap(QStringLiteral("ui.webcam_cl")));
    app.run(100);
    ASSERT_NE(std::dynamic_pointer_cast<WebcamSource>(image->source()), nullptr);
    // The tap lands in the middle of the frame. The photo has no transparent pixel, so it is kept
    // as JPEG, and the source is gone once it has handed the photo over.
    app.stroke({{200, 175}});
    app.run(100);
    rt::Provider<rt::Camera>::install(nullptr);
    EXPECT_EQ(image->source(), nullptr);
    const QString id = image->getData().get(QStringLiteral("bitmap")).toText();
    ASSERT_TRUE(ImageSprite::libHashTable().contains(id));
    EXPECT_TRUE(isJpeg(ImageSprite::libHashTable().at(id)));
    EXPECT_EQ(image->getBoundsRect(), (rt::Rect{100, 100, 200, 150})) << "the photo fills the frame";
}

TEST_F(PlacedPicturesTest, HoveringShowsAFaintFrameThatTakesNoPointer) {
    const auto image = placePicture({50, 50, 100, 50});
    app.controller->selectToolById(QStringLiteral("selection"));
    const auto layer = app.controller->vectorLayer();
    // Looked up by name at each call, because the hover frame is created and removed as the
    // pointer moves; a pointer taken once would miss both changes.
    const auto hover = [&layer] {
        return std::dynamic_pointer_cast<Selection>(layer->getChildByName(Selection::NAME));
    };
    // Starts from outside the picture, so that the next move is the one that enters it.
    app.host().mouseMove(app.screen({300, 400}));
    app.host().mouseMove(app.screen({100, 75}));
    ASSERT_NE(hover(), nullptr);
    EXPECT_DOUBLE_EQ(hover()->alpha(), Selection::kHoverAlpha);
    // If the faint frame took the pointer, it would lie between the mouse and the picture and
    // catch the click meant to select it.
    EXPECT_FALSE(hover()->mouseEnabled());
    app.host().mouseMove(app.screen({300, 400}));
    EXPECT_EQ(hover(), nullptr);
}

TEST_F(PlacedPicturesTest, APressElsewhereDeselects) {
    const auto image = placePicture({50, 50, 100, 50});
    const auto selection = clickToSelect(image);
    ASSERT_NE(selection, nullptr);
    // The point (300, 400) is far outside the picture, which ends at (150, 100), and clear of the
    // handles around it.
    app.stroke({{300, 400}});
    EXPECT_EQ(image->selection(), nullptr);
    EXPECT_EQ(selection->parent(), nullptr);
}

// Row 2 of the line drawn on 25 x 5 white pixels: '#' inked, '.' white.
QString inkedRow(const DashedLine& line) {
    // The raster is 25 wide for lines that end at 20, so the last five pixels show ink that runs
    // past the end. Alpha is masked out, and a pixel that is not pure white counts as inked, even
    // a partly covered one.
    rt::Raster raster(25, 5, false, 0xFFFFFFFF);
    raster.draw(line);
    QString row;
    for (int x = 0; x < 25; ++x)
        row += (raster.getPixel32(x, 2) & 0xFFFFFF) == 0xFFFFFF ? QLatin1Char('.') : QLatin1Char('#');
    return row;
}

// Dashes and gaps are both 5 long: pixels 0 to 4 and 10 to 14 are inked, 5 to 9 and 15 to 19 are
// gaps, and 20 to 24 lie beyond the line.
TEST(DashedLine, AHorizontalLineOfTwentyDrawsDashesAtZeroToFiveAndTenToFifteen) {
    const auto line = DashedLine::create(0, 0x000000);
    line->moveTo(0, 2);
    line->lineTo(20, 2);
    EXPECT_EQ(inkedRow(*line), QStringLiteral("#####.....#####.........."));
}

// The first segment uses 3 of the dash's 5, so the next one draws 2 more before the gap and the
// row matches that of an undivided line. A pattern started afresh at 3 would ink pixels 0 to 7 and
// 13 to 17 instead.
TEST(DashedLine, ASegmentEndingInsideADashCarriesTheRestIntoTheNext) {
    const auto line = DashedLine::create(0, 0x000000);
    line->moveTo(0, 2);
    line->lineTo(3, 2);
    line->lineTo(20, 2);
    EXPECT_EQ(inkedRow(*line), QStringLiteral("#####.....#####.........."));
}

} // namespace

namespace {

// Leaves the start of the app to the test, which passes a window size and a flag that
// PlacedPicturesTest does not.
class PinchTest : public ::testing::Test {
protected:
    velmora::testing::HeadlessVelmora app;
};

// Two fingers on a selected picture, spread to twice their distance: twice the size about the
// frame's centre, committed when a finger lifts; the canvas under it does not pan.
TEST_F(PinchTest, TwoFingersOnASelectedPictureScaleItAboutItsCentre) {
    ASSERT_NO_FATAL_FAILURE(app.start({480, 800}, true));
    const auto& layer = app.controller->vectorLayer();
    auto image = std::dynamic_pointer_cast<ImageSprite>(app.controller->createVectorObject(
        layer.get(), {{"class", ImageSprite::CLASS}, {"x", 100}, {"y", 100}, {"width", 100}, {"height", 50}}));
    layer->addObject(image);
    image->setSource(nullptr, pictureBytes(100, 50));
    app.run(50);
    app.controller->selectToolById(QStringLiteral("selection"));
    // Where the document's origin falls on the screen; comparing it again at the end shows whether
    // the canvas was panned or zoomed.
    const rt::Point canvasBefore = app.screen({0, 0});
    // A tap with one finger selects the picture first, as the pinch is meant for a selected one.
    app.host().touchDown(1, app.screen({150, 125}));
    app.host().touchUp(1, app.screen({150, 125}));
    ASSERT_NE(image->selection(), nullptr);
    app.host().touchDown(1, app.screen({130, 125}));
    app.host().touchDown(2, app.screen({170, 125}));
    // The fingers start 40 apart at 130 and 170 and move outwards by 5 a step, ending at 110 and
    // 190, 80 apart. They move in turn, so their midpoint shifts by 2.5 and returns to 150 within
    // each step.
    for (int step = 1; step <= 4; ++step) {
        app.host().touchMove(1, app.screen({130 - 5.0 * step, 125}));
        app.host().touchMove(2, app.screen({170 + 5.0 * step, 125}));
    }
    app.host().touchUp(2, app.screen({190, 125}));
    app.host().touchUp(1, app.screen({110, 125}));
    EXPECT_EQ(app.screen({0, 0}), canvasBefore) << "the canvas stayed";
    const rt::Rect bounds = image->getBoundsRect();
    // Twice 100 x 50 about the centre (150, 125) is 200 x 100 starting at (50, 75).
    EXPECT_NEAR(bounds.x, 50, 1e-6);
    EXPECT_NEAR(bounds.y, 75, 1e-6);
    EXPECT_NEAR(bounds.width, 200, 1e-6);
    EXPECT_NEAR(bounds.height, 100, 1e-6);
    // The first finger alone would have begun a drag, and its 20 units to the left would have
    // given (80, 100). The position is unchanged, so the shift of the bounds comes from the
    // scaling about the centre.
    EXPECT_EQ(image->getNativePosition(), (rt::Point{100, 100})) << "the first finger's drag gave way";
}

} // namespace
