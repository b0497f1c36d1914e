#include "HeadlessVelmora.h"

#include "app/DocumentContainer.h"
#include "app/history/NewTimeMachine.h"
#include "runtime/render/FramePainter.h"

#include <gtest/gtest.h>

using velmora::history::NewTimeMachine;

namespace {

constexpr QSize kScreen{480, 800};

// The workspace on a touch screen, painted frame by frame as a finger moves.
// A tool and, for the brush, the brush chosen from its list (which closes the list again).
struct Pen {
    const char* tool;
    int brush;
};

class WorkspaceFrameTest : public ::testing::TestWithParam<Pen> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(app.start(kScreen, true));
        // Zoomed in a little about a point off the grid, the canvas shows at a fractional scale and offset.
        app.host().wheel(app.screen({201.3, 333.7}), 3);
        app.host().advance(1000);
        app.controller->selectToolById(GetParam().tool);
        if (GetParam().brush)
            app.chooseBrush(GetParam().brush);
        app.host().advance(1000);
        app.host().render();
    }

    // A stroke along a wave, each move shown in its own frame; returns the largest area a frame
    // of it repainted.
    int stroke(rt::Point from, int moves) {
        int most = 0;
        const auto at = [&](int i) {
            return app.screen({from.x + 9.0 * i, from.y + 40 * std::sin(i * 0.3)});
        };
        app.host().touchDown(1, at(0));
        for (int i = 1; i <= moves; ++i) {
            app.host().touchMove(1, at(i));
            show();
            const QRect painted = app.host().painted().boundingRect();
            most = std::max(most, painted.width() * painted.height());
        }
        app.host().touchUp(1, at(moves));
        show();
        return most;
    }

    void show() {
        app.host().advance(8);
        app.host().render();
        repainted_ += app.host().painted();
    }

    // Compares the screen with a whole repaint from scratch, painted one pixel wider so that
    // nothing kept for the screen's size serves it. What the frames since the last comparison
    // repainted must be equal; elsewhere the screen may still show pieces painted directly before
    // their pictures were made, within a step of rounding.
    void expectAWholeRepaint(const char* after) {
        show();
        const QImage live = app.host().render();
        QImage whole(kScreen.width() + 1, kScreen.height(), QImage::Format_RGB32);
        rt::FramePainter().paint(app.host().stage(), whole);
        int unequal = 0, worst = 0;
        for (int y = 0; y < kScreen.height(); ++y)
            for (int x = 0; x < kScreen.width(); ++x) {
                const QRgb a = live.pixel(x, y), b = whole.pixel(x, y);
                if (a != b && repainted_.contains(QPoint(x, y)))
                    ++unequal;
                for (int shift : {0, 8, 16})
                    worst = std::max(worst, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
            }
        EXPECT_EQ(unequal, 0) << after;
        EXPECT_LE(worst, 1) << after;
        repainted_ = QRegion();
    }

    QRegion repainted_;
    velmora::testing::HeadlessVelmora app;
};

TEST_P(WorkspaceFrameTest, FramesAfterAStrokeAnUndoAndASeekEqualAWholeRepaint) {
    const double scale = app.controller->documentContainer()->layerContainer()->concatenatedMatrix().a;
    ASSERT_NE(scale, 1) << "the canvas is shown at its own size";
    const int screenArea = kScreen.width() * kScreen.height();
    EXPECT_LT(stroke({60, 150}, 24), screenArea / 8);
    expectAWholeRepaint("a stroke");
    stroke({80, 420}, 18);
    NewTimeMachine::undo();
    expectAWholeRepaint("an undo");
    EXPECT_LT(stroke({40, 300}, 12), screenArea / 8);
    expectAWholeRepaint("a stroke following an undo");
    NewTimeMachine::setProgress(0.4);
    expectAWholeRepaint("a seek");
    stroke({100, 600}, 12);
    expectAWholeRepaint("a stroke following a seek");
}

INSTANTIATE_TEST_SUITE_P(Tools, WorkspaceFrameTest, ::testing::Values(Pen{"brush", 1}, Pen{"pencil", 0}),
                         [](const ::testing::TestParamInfo<Pen>& info) { return std::string(info.param.tool); });

} // namespace
