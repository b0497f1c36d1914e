/*
 * Times the painting of a phone-sized scene, a canvas under a toolbar and buttons, into a QImage.
 * Each benchmark builds its scene, target and painter before its loop, so the cost of construction
 * stays out of the figures. Two of them call paint in every iteration and so measure whole frames.
 * The other two call paint once, untimed, and then measure paintIfChanged with the same painter
 * and target, on a scene left alone or altered by one move.
 */
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/render/FramePainter.h"
#include "runtime/render/Raster.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int screenWidth = 1080, screenHeight = 1920;

std::shared_ptr<rt::Raster> painting() {
    auto raster = std::make_shared<rt::Raster>(screenWidth, screenHeight, false, 0xFFF4F1EA);
    // The blocks overlap and the later ones run past the right and bottom edges. The largest
    // colour step, 39 * 0x06 = 234, still fits its channel, so nothing carries into the 0xFF alpha
    // and each block stays opaque.
    for (int i = 0; i < 40; ++i)
        raster->fillRect({i * 25.0, i * 45.0, 300, 200}, 0xFF000000u | unsigned(i * 0x060403));
    return raster;
}

// A button: a rounded plate with an outline and an icon circle, like the toolbar's pieces.
rt::SpritePtr button(double x, double y) {
    auto b = rt::Sprite::create();
    b->setX(x);
    b->setY(y);
    b->graphics().lineStyle(2, 0x2A3440, 0.9);
    b->graphics().beginFill(0xFFFFFF, 0.85);
    b->graphics().drawRoundRect(0, 0, 120, 120, 28);
    auto icon = b->addChild(rt::Shape::create());
    icon->graphics().lineStyle(6, 0x3070E0, 1, rt::CapsStyle::Round);
    icon->graphics().moveTo(30, 90);
    icon->graphics().lineTo(60, 30);
    icon->graphics().lineTo(90, 90);
    icon->graphics().beginFill(0xE04040);
    icon->graphics().drawCircle(60, 70, 12);
    return b;
}

// A full-screen canvas under a bottom toolbar and a column of side buttons: 48 interface nodes.
rt::StagePtr stage() {
    auto stage = rt::Stage::create(screenWidth, screenHeight);
    stage->addChild(rt::Bitmap::create(painting()));
    auto bar = stage->addChild(rt::Sprite::create());
    bar->setY(screenHeight - 300);
    bar->graphics().beginFill(0x1E242C, 0.92);
    bar->graphics().drawRect(0, 0, screenWidth, 300);
    // Positions are relative to the bar, whose top is at 1620. The last button spans x 944 to
    // 1064, inside the 1080 width.
    for (int i = 0; i < 8; ++i)
        bar->addChild(button(20 + i * 132, 30));
    // The column ends at y = 1080 + 120 = 1200, clear of the bar.
    for (int i = 0; i < 8; ++i)
        stage->addChild(button(940, 100 + i * 140));
    return stage;
}

// The argument is a QImage::Format value, cast back from the integer that the benchmark library
// passes.
void BM_PaintFrame(benchmark::State& state) {
    auto scene = stage();
    QImage target(screenWidth, screenHeight, QImage::Format(state.range(0)));
    rt::FramePainter painter;
    for (auto _ : state) {
        painter.paint(*scene, target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

void BM_IdleFrame(benchmark::State& state) {
    auto scene = stage();
    QImage target(screenWidth, screenHeight, QImage::Format_RGB32);
    rt::FramePainter painter;
    // Without this first paint, the first timed call would have a whole new scene to draw.
    painter.paint(*scene, target);
    for (auto _ : state)
        benchmark::DoNotOptimize(painter.paintIfChanged(*scene, target));
}

// The stage above with a row of nine 40 x 40 buttons: 51 interface nodes over the canvas.
rt::StagePtr busyStage() {
    auto scene = stage();
    for (int i = 0; i < 9; ++i) {
        auto small = scene->addChild(rt::Sprite::create());
        small->setX(40 + i * 60);
        small->setY(60);
        small->graphics().beginFill(0xFFFFFF, 0.85);
        small->graphics().drawRoundRect(0, 0, 40, 40, 10);
        auto dot = small->addChild(rt::Shape::create());
        dot->graphics().beginFill(0x3070E0);
        dot->graphics().drawCircle(20, 20, 8);
    }
    return scene;
}

// One frame after a change: argument 0 moves one 40 x 40 button, 1 moves the canvas under everything.
void BM_FrameAfterAChange(benchmark::State& state) {
    auto scene = busyStage();
    // The index relies on the order of building: busyStage adds its small buttons last, and stage
    // adds the canvas first.
    const auto moved =
        state.range(0) == 0 ? scene->getChildAt(scene->numChildren() - 1) : scene->getChildAt(0);
    QImage target(screenWidth, screenHeight, QImage::Format_RGB32);
    rt::FramePainter painter;
    painter.paint(*scene, target);
    double step = 1;
    for (auto _ : state) {
        moved->setX(moved->x() + step);
        // The sign flips each time, so the last small button goes 520, 521, 520: every iteration
        // has a change to paint, yet the node never drifts away.
        step = -step;
        benchmark::DoNotOptimize(painter.paintIfChanged(*scene, target));
    }
}

// The canvas holder at an opacity (percent), as during the start-up fade.
void BM_FadedCanvasFrame(benchmark::State& state) {
    auto scene = stage();
    auto holder = rt::Sprite::create();
    holder->addChild(scene->getChildAt(0));
    // Index 0 keeps the canvas beneath the toolbar and the buttons.
    scene->addChildAt(holder, 0);
    // The cast comes before the division, as 99 / 100 in integers would give 0 instead of 0.99.
    holder->setAlpha(double(state.range(0)) / 100);
    QImage target(screenWidth, screenHeight, QImage::Format_RGB32);
    rt::FramePainter painter;
    for (auto _ : state) {
        painter.paint(*scene, target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

} // namespace

BENCHMARK(BM_FrameAfterAChange)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
// 100 is the opaque baseline, 99 is barely translucent and 50 is half faded, which separates the
// cost of having any opacity from that of its amount.
BENCHMARK(BM_FadedCanvasFrame)
    ->Arg(100)
    ->Arg(99)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PaintFrame)
    ->Arg(QImage::Format_RGB32)
    ->Arg(QImage::Format_ARGB32_Premultiplied)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
// No unit is set, so the times are reported in the library's default, nanoseconds.
BENCHMARK(BM_IdleFrame)->Repetitions(5)->ReportAggregatesOnly(true);
