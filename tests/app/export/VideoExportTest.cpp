#include "DecodedVideo.h"
#include "app/ApplicationState.h"
#include "app/export/GalleryFile.h"
#include "app/export/VideoEncoder.h"
#include "app/export/VideoExport.h"
#include "app/history/MemorySnapshotStore.h"
#include "app/tools/brushtool/BrushTool.h"
#include "app/tools/materialtool/MaterialTool.h"
#include "app/tools/penciltool/PencilTool.h"
#include "app/tools/texttool/TextTool.h"
#include "support/ControllerStandIn.h"
#include "runtime/services/Files.h"
#include "support/TempFolders.h"

#include <QDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using velmora::export_::GalleryFile;
using velmora::export_::VideoExport;
using velmora::export_::VideoRequest;
using velmora::testing::ControllerStandIn;
using velmora::testing::DecodedVideo;
using velmora::tools::Impact;

constexpr double kWidth = 240, kHeight = 320;

// A stroke of the pencil or the brush across the document, 12 samples a tick apart from start.
Impact sweep(int index, double start, bool brush) {
    // The first record holds the settings of the stroke, the later ones a position and a time. The
    // colour moves on with the index and is cut to 24 bits: index 0 gives 0x2040C0, index 1 gives
    // 0x3F73D1.
    rt::Record head{{"h", true},        {"t", start},     {"impact", brush ? "brush" : "pencil"},
                    {"url", brush ? "media/brushes/b_07.png" : ""}, {"id", "0.5"}, {"intensity", 0.8},
                    {"color", (0x2040C0u + 0x1F3311u * unsigned(index)) & 0xFFFFFFu}, {"size", brush ? 0.4 : 0.3}};
    Impact impact{head};
    for (int i = 1; i <= 12; ++i) {
        // The remainder keeps x from 20 to below 220, so a stroke may jump back to the left: with
        // index 1, sample 10 is at 217 and sample 11 at 33.
        const double x = 20 + std::fmod(index * 37.0 + i * 16, kWidth - 40);
        const double y = 20 + std::fmod(index * 53.0 + 40 * std::sin(i / 3.0), kHeight - 40);
        impact.push_back({{"p", rt::Record{{"x", x}, {"y", y}}}, {"t", start + i}});
    }
    return impact;
}

// A painting of a document of 240 x 320 on a temporary home folder, with strokes drawn as live
// tools draw them and filed.
class VideoExportTest : public ::testing::Test {
protected:
    // Tool state is reset before and after each test, so that settings one test leaves on the tool
    // classes do not reach the next. The snapshot store is set before anything is painted.
    void SetUp() override {
        velmora::testing::resetToolState();
        owner->ownPainting()->timeMachine().setSnapshotStore(store);
    }
    void TearDown() override { velmora::testing::resetToolState(); }

    // Each third stroke is the brush's: of four strokes, index 2 is brush and the others pencil.
    // Strokes start 20 ticks apart and last 12, so they do not overlap in time.
    void paint(int strokes) {
        for (int i = 0; i < strokes; ++i) {
            const bool brush = i % 3 == 2;
            velmora::tools::ToolClass& toolClass =
                brush ? velmora::tools::brushtool::BrushTool::type() : velmora::tools::penciltool::PencilTool::type();
            draw(toolClass, sweep(i, 20.0 * i, brush));
        }
    }
    // Draws impact as a live tool of the class draws it and files it.
    void draw(velmora::tools::ToolClass& toolClass, const Impact& impact) {
        // The impact is used twice: the live tool puts it on the raster, and the entry files the
        // same points in the history. Both are needed, since the tests compare the canvas with a
        // video made from the painting. The range runs from the time of the first record to that
        // of the last.
        auto live = toolClass.create(nullptr, impact.front());
        live->applyImpact(impact, owner.get(), owner->layer().get(),
                          {velmora::tools::timeOf(impact.front()), velmora::tools::timeOf(impact.back())});
        live->destroy();
        auto entry = std::make_shared<velmora::history::ToolEntry>(toolClass, owner.get(), owner->layer());
        entry->setEntryPoints(impact);
        owner->ownPainting()->timeMachine().putEntry(entry);
    }
    // Gives nullptr when the size or the length is not an offered choice, so callers check the
    // result before they run it.
    std::unique_ptr<VideoExport> exportTo(const QString& name, const QString& size, const QString& seconds) {
        const auto request = VideoRequest::parse(size, seconds);
        return request ? VideoExport::intoFile(*owner, *owner->ownPainting(), *request, path(name))
                       : nullptr;
    }
    QString path(const QString& name) const { return folders.path("home/" + name); }
    // Hidden files are listed too, so that a temporary file left behind by an export fails the
    // test.
    QStringList files() const { return QDir(folders.path("home")).entryList(QDir::Files | QDir::Hidden); }
    // Converted to RGB32, the format of the decoded frames.
    QImage canvas() const { return owner->raster().image().convertToFormat(QImage::Format_RGB32); }

    // Declared first, so the temporary folders are there before the controller is made and are
    // removed after it is gone.
    TempFolders folders{TempFolders::Application::Kept};
    std::shared_ptr<ControllerStandIn> owner = ControllerStandIn::painting(kWidth, kHeight);
    std::shared_ptr<velmora::testing::MemorySnapshotStore> store =
        std::make_shared<velmora::testing::MemorySnapshotStore>();
};

// The strokes to paint, the length as the request's text, and the frames expected at 30 a second:
// "15" gives 15 x 30 = 450, however many strokes there are.
struct Length {
    int strokes;
    const char* seconds;
    int frames;
};

class VideoLengthTest : public VideoExportTest, public ::testing::WithParamInterface<Length> {};

// The last frame is the painting within the codec's error, the length is the chosen one at 30
// frames per second, and the painting is read, not changed.
TEST_P(VideoLengthTest, TheLastFrameIsThePaintingAtTheChosenLength) {
    // 1000 strokes end at tick 19992, which is over 333 seconds at 60 ticks a second; the chosen
    // 15 seconds must hold them all the same.
    paint(GetParam().strokes);
    const QImage before = canvas();
    const double position = owner->ownPainting()->timeMachine().currentPosition();
    const auto video = exportTo("time-lapse.mp4", "1x", GetParam().seconds);
    ASSERT_TRUE(video);
    ASSERT_EQ(video->runToEnd(), VideoExport::State::Finished);
    EXPECT_EQ(video->file(), path("time-lapse.mp4"));
    EXPECT_EQ(files(), QStringList{"time-lapse.mp4"}) << "no hidden file is left";

    // The constructor decodes the whole file, so the values below are ready at once, and last is
    // the final frame.
    const DecodedVideo decoded(path("time-lapse.mp4"));
    EXPECT_EQ(decoded.codec, "h264");
    EXPECT_EQ(decoded.pixelFormat, "yuv420p");
    EXPECT_TRUE(decoded.indexFirst) << "fast start";
    EXPECT_EQ(decoded.width, kWidth);
    EXPECT_EQ(decoded.height, kHeight);
    EXPECT_EQ(decoded.frames, GetParam().frames);
    // The tolerance is one and a half frames; 450 frames must state about 15 seconds and 36 frames
    // about 1.2.
    EXPECT_NEAR(decoded.seconds, GetParam().frames / 30.0, 0.05);
    // 40 dB allows a mean squared luma error of about 6.5, an error of some 2.5 levels out of 255.
    EXPECT_GE(velmora::testing::lumaPsnr(decoded.last, before), 40);
    EXPECT_EQ(canvas(), before);
    EXPECT_EQ(owner->ownPainting()->timeMachine().currentPosition(), position);
}

INSTANTIATE_TEST_SUITE_P(Strokes, VideoLengthTest,
                         ::testing::Values(Length{1, "15", 450}, Length{1000, "15", 450},
                                           // 12 ticks of drawing at 60 a second take 6 frames, then
                                           // the held second.
                                           Length{1, "real", 36}),
                         [](const ::testing::TestParamInfo<Length>& info) {
                             // Makes names such as 1000Strokes_15 and 1Strokes_real, which must be
                             // unique within the suite.
                             return std::to_string(info.param.strokes) + "Strokes_" + info.param.seconds;
                         });

TEST_F(VideoExportTest, ACancelAtHalfLeavesNoFileAndThePaintingUnchanged) {
    paint(30);
    const QImage before = canvas();
    const velmora::tools::ToolClass& pencil = velmora::tools::penciltool::PencilTool::type();
    // Kept to show later that replaying the pencil strokes did not alter the options of the
    // painting's own pencil.
    const rt::Record options = owner->ownPainting()->toolOptions(pencil);
    const auto video = exportTo("cancelled.mp4", "2x", "15");
    ASSERT_TRUE(video);
    // Ends at half the progress, or earlier if the export stops running; the assertion after the
    // loop tells the two apart, so that the cancel really meets an export under way.
    while (video->step(5) == VideoExport::State::Running && video->progress() < 0.5)
        ;
    ASSERT_EQ(video->state(), VideoExport::State::Running);
    video->cancel();
    EXPECT_EQ(video->state(), VideoExport::State::Cancelled);
    EXPECT_TRUE(files().isEmpty()) << files().join(", ").toStdString();
    EXPECT_EQ(canvas(), before);
    EXPECT_EQ(owner->ownPainting()->toolOptions(pencil), options) << "the replay keeps to its own options";
}

TEST_F(VideoExportTest, AFileAlreadyThereIsNeverReplaced) {
    paint(1);
    ASSERT_TRUE(rt::Files::write(path("taken.mp4"), "mine"));
    // Making the export succeeds although the name is taken; it is running it that fails. The old
    // bytes must remain, with no second file, hidden or not, beside them.
    const auto video = exportTo("taken.mp4", "1x", "15");
    ASSERT_TRUE(video);
    EXPECT_EQ(video->runToEnd(), VideoExport::State::Failed);
    EXPECT_EQ(rt::Files::read(path("taken.mp4")), QByteArray("mine"));
    EXPECT_EQ(files(), QStringList{"taken.mp4"});
}

TEST_F(VideoExportTest, TheGalleryNamesVideosAsItNamesPictures) {
    paint(1);
    const auto request = VideoRequest::parse("1x", "15");
    const auto first = VideoExport::intoGallery(*owner, *owner->ownPainting(), *request);
    ASSERT_EQ(first->runToEnd(), VideoExport::State::Finished);
    // The name is chosen by the export, so it is read from file() after the export has finished.
    const QString name = QFileInfo(*first->file()).fileName();
    EXPECT_TRUE(name.startsWith("fresko_") && name.endsWith(".mp4")) << name.toStdString();
    // absolutePath() has no slash at its end, while the gallery folder is given with one.
    EXPECT_EQ(QFileInfo(*first->file()).absolutePath() + "/", GalleryFile::folder());
    EXPECT_EQ(QDir(GalleryFile::folder()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

// The size as the request's text and the frame expected from a document of 240 x 320. In 1080x1920
// the document fits at 4.5 times, 1080 x 1440, which leaves 480 rows of paper; in 640x320 it fits
// at its own size and leaves 400 columns.
struct Frame {
    const char* size;
    int width;
    int height;
    // A pixel that shows paper, or (-1, -1) for none.
    int paperX;
    int paperY;
};

class VideoFrameTest : public VideoExportTest, public ::testing::WithParamInterface<Frame> {};

// Multiples keep the document's proportions; a named size fits the document in on the paper.
TEST_P(VideoFrameTest, TheFrameHasTheChosenSize) {
    paint(4);
    const auto video = exportTo("sized.mp4", GetParam().size, "15");
    ASSERT_TRUE(video);
    ASSERT_EQ(video->runToEnd(), VideoExport::State::Finished);
    const DecodedVideo decoded(path("sized.mp4"));
    EXPECT_EQ(decoded.width, GetParam().width);
    EXPECT_EQ(decoded.height, GetParam().height);
    // The multiples have no paper around the document and pass -1, which skips the check.
    if (GetParam().paperX >= 0) {
        // 250 and not 255, to leave room for the loss of the codec.
        EXPECT_GE(qGray(decoded.last.pixel(GetParam().paperX, GetParam().paperY)), 250);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, VideoFrameTest,
                         ::testing::Values(Frame{"2x", 480, 640, -1, -1}, Frame{"4x", 960, 1280, -1, -1},
                                           Frame{"1080x1920", 1080, 1920, 540, 10},
                                           Frame{"640x320", 640, 320, 10, 160}),
                         [](const ::testing::TestParamInfo<Frame>& info) { return std::string(info.param.size); });

// A web of material across the document: samples 4 pixels apart along a wave.
Impact webOfMaterial(int index, double start) {
    Impact impact{{{"h", true}, {"t", start}, {"impact", "material"}, {"m", "sketchy"}, {"id", "0.5"},
                   {"intensity", 1}, {"color", 0x803010u}, {"size", 4}}};
    for (int i = 1; i <= 50; ++i) {
        // The waves of index 0, 1 and 2 lie around y 60, 150 and 240 and swing 30 either way, so
        // they stay apart and inside the height of 320.
        const double x = 20 + i * 4, y = 60 + index * 90 + 30 * std::sin(i / 4.0);
        impact.push_back({{"p", rt::Record{{"x", x}, {"y", y}}}, {"t", start + i}});
    }
    return impact;
}

// A word typed at a tap, as the text tool files it.
Impact word(int index, double start) {
    Impact impact{{{"h", true}, {"t", start}, {"impact", "text"}, {"id", "0.5"}, {"intensity", 1},
                   {"color", 0x102060u}, {"size", 0.3}}};
    // A single record after the head carries the whole word: its place, its font and style, and
    // the text. Words of successive indexes stand 90 pixels apart.
    impact.push_back({{"p", rt::Record{{"x", 20}, {"y", 60 + index * 90}}}, {"t", start + 1}, {"font", "Arial"},
                      {"size", 36}, {"color", 0x102060u}, {"bold", false}, {"italic", false},
                      {"underline", false}, {"intensity", 1}, {"class", "TextToolField"}, {"text", "Kiwa 42"}});
    return impact;
}

// Fixes the last argument of sweep, because Strokes::stroke points to a function of index and
// start alone.
Impact brushSweep(int index, double start) {
    return sweep(index, start, true);
}

Impact pencilSweep(int index, double start) {
    return sweep(index, start, false);
}

// The share of a picture's luma energy in the top octave of its spectrum: what halving the
// resolution takes away.
double topOctave(const QImage& picture) {
    // Halving and enlarging again removes the finest detail, and the difference from the original
    // is what was lost. The result is the mean squared difference for each pixel: 0 for an even
    // picture, about 16000 for a checkerboard of single black and white pixels.
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    const QImage low = gray.scaled(gray.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .scaled(gray.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double energy = 0;
    for (int y = 0; y < gray.height(); ++y)
        for (int x = 0; x < gray.width(); ++x)
            energy += std::pow(qGray(gray.pixel(x, y)) - qGray(low.pixel(x, y)), 2);
    return energy / (gray.width() * gray.height());
}

// A name for the test and two functions, called when the test runs: one gives the tool class that
// draws, the other builds the stroke.
struct Strokes {
    const char* name;
    velmora::tools::ToolClass& (*type)();
    Impact (*stroke)(int index, double start);
};

class VideoSharpnessTest : public VideoExportTest, public ::testing::WithParamInterface<Strokes> {
protected:
    // The painting enlarged as the encoder enlarges a picture of the document's size.
    QImage enlarged(const VideoRequest& request) {
        // The canvas goes in at the document's size and comes out at the size of the request. It
        // passes through the same encoder and decoder as an export, so codec loss weighs on both
        // sides of the comparison.
        velmora::export_::VideoEncoder encoder(*request.placement(owner->documentSize()), 0xFFFFFF);
        EXPECT_TRUE(encoder.open(path("enlarged.mp4")) && encoder.add(canvas()) && encoder.finish());
        return DecodedVideo(path("enlarged.mp4")).last;
    }
};

// A 2x export draws the strokes afresh at twice the size: its last frame holds more of the top
// octave than the painting enlarged, and shrunk it is still the painting.
TEST_P(VideoSharpnessTest, ATwiceAsLargeExportIsSharperThanThePaintingEnlarged) {
    // The starts are 60 ticks apart and the longest stroke, the material's, lasts 50, so each ends
    // before the next begins.
    for (int i = 0; i < 3; ++i)
        draw(GetParam().type(), GetParam().stroke(i, 60.0 * i));
    const auto video = exportTo("sharp.mp4", "2x", "15");
    ASSERT_TRUE(video);
    ASSERT_EQ(video->runToEnd(), VideoExport::State::Finished);
    const QImage sharp = DecodedVideo(path("sharp.mp4")).last;
    const QImage upscaled = enlarged(*VideoRequest::parse("2x", "15"));
    // The energies are comparable only between pictures of one size.
    ASSERT_EQ(sharp.size(), upscaled.size());
    EXPECT_GT(topOctave(sharp), 2 * topOctave(upscaled)) << topOctave(sharp) << " " << topOctave(upscaled);
    // Compared below the brush's grain, which is sampled afresh at the larger size.
    const QSize coarse = canvas().size() / 2;
    // Both pictures are brought to 120 x 160: the export shrinks by four, the canvas by two.
    const auto shrunk = [coarse](const QImage& picture) {
        return picture.scaled(coarse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    // 27 dB allows a mean squared error of about 130, some 11 levels, far looser than the 40 dB
    // asked of an export at the document's own size.
    EXPECT_GE(velmora::testing::lumaPsnr(shrunk(sharp), shrunk(canvas())), 27);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, VideoSharpnessTest,
    ::testing::Values(Strokes{"brush", &velmora::tools::brushtool::BrushTool::type, &brushSweep},
                      Strokes{"pencil", &velmora::tools::penciltool::PencilTool::type, &pencilSweep},
                      Strokes{"material", &velmora::tools::materialtool::MaterialTool::type, &webOfMaterial},
                      Strokes{"text", &velmora::tools::texttool::TextTool::type, &word}),
    [](const auto& info) { return std::string(info.param.name); });

// A pair of texts for size and length, and whether a request may come of them; one bad text is
// enough to refuse the pair.
struct Choice {
    const char* size;
    const char* seconds;
    bool valid;
};

class VideoRequestTest : public ::testing::TestWithParam<Choice> {};

TEST_P(VideoRequestTest, OnlyTheOfferedChoicesAreRead) {
    const auto request = VideoRequest::parse(GetParam().size, GetParam().seconds);
    ASSERT_EQ(request.has_value(), GetParam().valid);
    // An accepted request must give back the very texts it was read from; a refused one has
    // nothing more to check.
    if (request) {
        EXPECT_EQ(request->sizeText(), GetParam().size);
        EXPECT_EQ(request->secondsText(), GetParam().seconds);
    }
}

// The refused sizes include well-formed ones that are not on offer: 3x, 8192x8192, and 1081x1920,
// which is one pixel off a valid size.
INSTANTIATE_TEST_SUITE_P(Texts, VideoRequestTest,
                         ::testing::Values(Choice{"1x", "15", true}, Choice{"2x", "30", true},
                                           Choice{"4x", "60", true}, Choice{"3840x2160", "real", true},
                                           Choice{"1080x1920", "30", true}, Choice{"3x", "15", false},
                                           Choice{"1081x1920", "15", false}, Choice{"8192x8192", "15", false},
                                           Choice{"1x", "20", false}, Choice{"1x", "", false},
                                           Choice{"big", "15", false}),
                         [](const ::testing::TestParamInfo<Choice>& info) {
                             const std::string seconds = info.param.seconds;
                             // An empty length would leave the name ending in a bare underscore,
                             // so it is spelled out: 1x_NoSeconds.
                             return std::string(info.param.size) + "_" + (seconds.empty() ? "NoSeconds" : seconds);
                         });

} // namespace
