/*
 * Saves a painting as a document, opens it again through DocumentExchange and compares what comes
 * back: the canvas, the undo steps, the snapshots and the journal. The tests drive a headless
 * application, draw with its tools and write to one path, which the fixture reads back as bytes. A
 * round trip must give the same pictures, while a refused file must add a notice and leave canvas,
 * strokes and journal alone. Refusals come from altered bytes, from a decoded document changed and
 * encoded again, or from a library folder that cannot be written.
 */
#include "app/DocumentExchange.h"
#include "app/HeadlessVelmora.h"
#include "app/export/PaintingDocument.h"
#include "app/history/BitmapEntryManager.h"
#include "app/history/ImpactJournal.h"
#include "app/history/PaintingLibrary.h"
#include "app/layers/vectorlayer/ImageSprite.h"
#include "app/userinterface/UI.h"
#include "app/userinterface/dialogs/UIDialog.h"
#include "runtime/codecs/ImageCodec.h"
#include "runtime/services/Files.h"

#include <QDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <map>

namespace {

using velmora::DocumentExchange;
using velmora::export_::PaintingDocument;
using velmora::history::NewTimeMachine;
using velmora::layers::vectorlayer::ImageSprite;

// A zigzag of count samples from (x, y), long enough for the time machine to take a snapshot.
std::vector<rt::Point> zigzag(double x, double y, int count) {
    // Rows of 40 samples, 5 apart, each row 4 below the last: sample 39 is at x + 195 and sample
    // 40 is back at x, y + 4. A count of 1000 gives 25 rows, 195 wide and 96 high.
    std::vector<rt::Point> points;
    for (int i = 0; i < count; ++i)
        points.push_back({x + (i % 40) * 5, y + (i / 40) * 4});
    return points;
}

// The headers of the dialogs on the interface's stack, in order.
std::vector<QString> notices() {
    std::vector<QString> headers;
    for (const auto& dialog : velmora::userinterface::UI::instance()->stack())
        headers.push_back(dialog->header());
    return headers;
}

// The tests share this application and one document path. paintWithEveryKind files four strokes
// and adds a picture that is not a stroke, undoSteps photographs the history and leaves it where
// it was, and documentBytes saves the painting as it then stands.
class PaintingDocumentTest : public ::testing::Test {
protected:
    // A fatal failure inside start() would return from start() alone; the wrapper makes it end
    // SetUp as well, and the test body is then not run.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(app.start()); }

    // A pencil zigzag that takes a snapshot, a brush, a material, a text and a placed picture.
    void paintWithEveryKind() {
        app.stroke(zigzag(40, 60, 1000));
        app.controller->selectToolById(QStringLiteral("brush"));
        app.chooseBrush(3);
        app.setColor(0x3366CC);
        app.stroke({{60, 200}, {120, 180}, {200, 220}, {300, 190}});
        app.chooseMaterial(QStringLiteral("fur"));
        app.stroke({{80, 300}, {160, 320}, {260, 280}, {380, 310}});
        app.controller->selectToolById(QStringLiteral("text"));
        app.placeText({100, 240}, QStringLiteral("Hello"));
        placePicture();
        app.run(100);
    }
    // The picture of 40 x 30 is shown at 80 x 60, so its proportions hold. The sprite joins the
    // vector layer first and then gets its source as PNG bytes, not as a QImage.
    void placePicture() {
        QImage picture(40, 30, QImage::Format_ARGB32);
        picture.fill(qRgb(0xFF, 0x7A, 0x66));
        const auto node = app.controller->createVectorObject(
            app.controller->vectorLayer().get(), {{"class", ImageSprite::CLASS}, {"x", 300}, {"y", 120},
                                                   {"width", 80}, {"height", 60}});
        auto image = std::dynamic_pointer_cast<ImageSprite>(node);
        app.controller->vectorLayer()->addObject(image);
        image->setSource(nullptr, *rt::ImageCodec::encodePng(picture));
    }
    // The canvas at the end, then after each undo down to the first stroke; redone to the end after.
    std::vector<QImage> undoSteps() {
        // copy() gives each step pixels of its own, so the undo that follows cannot alter a
        // picture already kept. With 4 strokes the result has 5 pictures: index 0 is the whole
        // painting, index 4 the canvas with all four undone.
        std::vector<QImage> steps{app.canvas().image().copy()};
        const std::size_t strokes = velmora::testing::filedStrokes().size();
        for (std::size_t i = 0; i < strokes; ++i) {
            NewTimeMachine::undo();
            steps.push_back(app.canvas().image().copy());
        }
        // As many redos as undos, so that a caller can save or compare the whole painting
        // afterwards.
        for (std::size_t i = 0; i < strokes; ++i)
            NewTimeMachine::redo();
        return steps;
    }
    // A file that cannot be read gives an empty array, which the callers test for before going on.
    // The save is checked with EXPECT because ASSERT needs a function that returns void.
    QByteArray documentBytes() {
        EXPECT_TRUE(DocumentExchange::save(*app.controller, path));
        return rt::Files::read(path).value_or(QByteArray());
    }

    // Declared before path, whose initializer calls app.path(): members are initialized in the
    // order of declaration.
    velmora::testing::HeadlessVelmora app;
    const QString path = app.path("painting.velmora");
};

TEST_F(PaintingDocumentTest, AnOpenedDocumentShowsTheCanvasAndEveryUndoStepOfTheOriginal) {
    paintWithEveryKind();
    const std::vector<QImage> original = undoSteps();
    const std::size_t snapshots = NewTimeMachine::snapshots().size();
    // The placed picture is not among the filed strokes, so the undo steps do not count it and the
    // layer's data is compared on its own.
    const rt::Value pictures = app.controller->vectorLayer()->getLayerData();
    // The whole canvas and one step for each of pencil, brush, material and text.
    ASSERT_EQ(original.size(), 5u);
    ASSERT_GT(snapshots, 1u);
    // If drawing left no trace, the comparisons below would pass without showing anything.
    ASSERT_NE(original.front(), original.back());
    ASSERT_FALSE(documentBytes().isEmpty());

    // nullopt means opened; a refusal returns the key of its notice instead.
    ASSERT_EQ(DocumentExchange::open(*app.controller, path), std::nullopt);
    app.run(100);
    EXPECT_EQ(NewTimeMachine::snapshots().size(), snapshots);
    const std::vector<QImage> opened = undoSteps();
    ASSERT_EQ(opened.size(), original.size());
    for (std::size_t i = 0; i < original.size(); ++i)
        EXPECT_EQ(opened[i], original[i]) << "undo step " << i;
    EXPECT_EQ(app.controller->vectorLayer()->getLayerData(), pictures);
    // The opened painting is journalled like any other.
    EXPECT_EQ(app.controller->painting().journal().kept().filings.size(), original.size() - 1);
    EXPECT_TRUE(notices().empty());
}

// A fur scribble takes patches while it is drawn; opening its document takes every snapshot again
// and the new journal names each one as it was taken, with its base, so that a restart keeps them.
TEST_F(PaintingDocumentTest, TheJournalOfAnOpenedDocumentNamesItsPatches) {
    app.controller->selectToolById(QStringLiteral("material"));
    app.chooseMaterial(QStringLiteral("fur"));
    app.stroke(velmora::testing::HeadlessVelmora::denseScribble({200, 300}, 50, 160));
    app.stroke({{60, 100}, {90, 110}, {120, 100}});
    ASSERT_FALSE(documentBytes().isEmpty());
    ASSERT_EQ(DocumentExchange::open(*app.controller, path), std::nullopt);
    app.run(100);
    // The journal is read from its file next, so writes still under way have to end first.
    velmora::history::BitmapEntryManager::finishWrites();
    // Snapshots by id, gathered from the one a filing may carry and from those taken in the middle
    // of its stroke.
    std::map<QString, NewTimeMachine::Snapshot> named;
    for (const auto& filing : velmora::history::ImpactJournal::filingsOf(
             *rt::Files::read(velmora::history::ImpactJournal::path()))) {
        if (filing.snapshot)
            named[filing.snapshot->id] = *filing.snapshot;
        for (const auto& kept : filing.midStroke)
            named[kept.snapshot.id] = kept.snapshot;
    }
    std::size_t patches = 0;
    for (const auto& snapshot : NewTimeMachine::snapshots()) {
        if (snapshot.time == 0)
            continue;
        patches += snapshot.isPatch();
        const auto found = named.find(snapshot.id);
        // Fatal, because the next lines dereference found.
        ASSERT_NE(found, named.end()) << snapshot.time;
        EXPECT_EQ(found->second.base, snapshot.base) << snapshot.time;
        EXPECT_EQ(found->second.area.topLeft(), snapshot.area.topLeft()) << snapshot.time;
    }
    // Without a patch the loop would pass and never have checked a patch's base.
    EXPECT_GT(patches, 0u);
}

TEST_F(PaintingDocumentTest, ADocumentThatCannotBeOpenedIsRefusedWithANoticeAndChangesNothing) {
    app.stroke({{60, 200}, {120, 180}, {200, 220}});
    app.controller->selectToolById(QStringLiteral("brush"));
    app.chooseBrush(2);
    app.stroke({{80, 300}, {160, 320}, {260, 280}});
    app.run(100);
    ASSERT_EQ(velmora::testing::filedStrokes().size(), 2u) << "before";
    const QByteArray bytes = documentBytes();
    ASSERT_FALSE(bytes.isEmpty());
    // Decoded once so that a case can copy it, change one thing and encode it again; the other
    // cases alter the saved bytes directly.
    const auto document = PaintingDocument::decode(bytes).document;
    ASSERT_TRUE(document);
    EXPECT_EQ(document->size, DocumentExchange::canvasSize(*app.controller));
    // The size is captured by value because the inner function runs later, in the loop, when this
    // parameter is gone. The document outlives the loop and is captured by reference.
    const auto sized = [&](QSize size) {
        return [&, size] {
            PaintingDocument other = *document;
            other.size = size;
            return other.encode();
        };
    };
    // The canvas must match exactly: one pixel wider or shorter is another size. A width of 0 or
    // of kMaxSide + 1 is reported as damage instead.
    const QSize here = document->size;
    struct Case {
        const char* name;
        std::function<QByteArray()> bytes;
        QString notice;
    };
    const Case cases[] = {
        {"one flipped byte",
         [&] {
             // One bit changes in the middle byte, and the length stays the same.
             QByteArray flipped = bytes;
             flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x10);
             return flipped;
         },
         "This painting file is damaged."},
        {"truncated", [&] { return bytes.left(bytes.size() - 9); },
         "This painting file is damaged."},
        {"from a newer version",
         [&] {
             // The version is a big-endian number at offset 4; the rest of the bytes stay as
             // saved.
             QByteArray newer = bytes;
             qToBigEndian(PaintingDocument::kVersion + 1, newer.data() + 4);
             return newer;
         },
         "Made with a newer Velmora: update to open it."},
        {"naming a brush tip that does not exist",
         [&] {
             // The url goes into the last stroke and into the list of tips alike, so the two agree
             // and the tip itself is what is missing.
             PaintingDocument unknown = *document;
             const QString url = QStringLiteral("media/brushes/b_99.png");
             unknown.strokes.filings.back().points.front().set(QStringLiteral("url"), url);
             unknown.tips.push_back({url, 1234});
             return unknown.encode();
         },
         "This painting needs a missing brush tip."},
        {"drawn with a tool that does not exist",
         [&] {
             PaintingDocument unknown = *document;
             unknown.strokes.filings.back().toolKind = QStringLiteral("airbrush");
             return unknown.encode();
         },
         "This painting needs a missing tool."},
        {"drawn on a wider canvas", sized(here + QSize(1, 0)),
         "This painting was made on a canvas of another size."},
        {"drawn on a shorter canvas", sized(here - QSize(0, 1)),
         "This painting was made on a canvas of another size."},
        {"on a canvas of no pixels", sized(QSize(0, here.height())), "This painting file is damaged."},
        {"on a canvas wider than any read", sized(QSize(PaintingDocument::kMaxSide + 1, here.height())),
         "This painting file is damaged."},
    };
    const QImage canvas = app.canvas().image().copy();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(rt::Files::write(path, c.bytes()));
        EXPECT_TRUE(DocumentExchange::open(*app.controller, path).has_value());
        // The newest notice is the last on the stack; those of earlier cases may still lie below
        // it.
        EXPECT_EQ(notices().back(), c.notice);
        EXPECT_EQ(app.canvas().image(), canvas);
        EXPECT_EQ(velmora::testing::filedStrokes().size(), 2u);
        EXPECT_EQ(app.controller->painting().journal().kept().filings.size(), 2u);
    }
}

// The painting on the canvas goes into the library before a document opens; where the library
// cannot take it (its folder is a file here), the document is refused and the painting stays.
TEST_F(PaintingDocumentTest, ADocumentIsRefusedWhileThePaintingOnTheCanvasCannotBeKept) {
    app.stroke({{60, 200}, {120, 180}, {200, 220}});
    app.run(100);
    // Saved while the library still works, so the document itself is good and the refusal comes
    // from the library.
    ASSERT_FALSE(documentBytes().isEmpty());
    const QString library = velmora::history::PaintingLibrary::folder();
    QDir(library).removeRecursively();
    // A plain file now stands where the folder was, so nothing can be created beneath it.
    ASSERT_TRUE(rt::Files::write(library, "not a folder"));
    const QImage canvas = app.canvas().image().copy();

    EXPECT_EQ(DocumentExchange::open(*app.controller, path), QStringLiteral("dialogs.document.room"));
    EXPECT_EQ(notices().back(), "There is no room to keep the painting on the canvas: the file is not opened.");
    EXPECT_EQ(app.canvas().image(), canvas);
    EXPECT_EQ(app.controller->painting().journal().kept().filings.size(), 1u);
}

} // namespace
