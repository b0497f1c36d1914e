#include "HistoryBench.h"
#include "PhoneApplication.h"

#include "app/DocumentContainer.h"
#include "app/tools/texttool/TextTool.h"
#include "app/tools/texttool/TextToolField.h"
#include "runtime/display/Stage.h"
#include "runtime/host/HeadlessHost.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>

using namespace bench;
using velmora::tools::texttool::TextTool;

namespace {

// A committed text at a font size in pixels, as the text tool records it: two lines, or as many
// lines of about 40 characters as `characters` asks for.
Impact textImpact(double pixels, int characters = 0) {
    QString body = QStringLiteral("Привет, world<br>Ёжик 42 and some more words");
    if (characters > 0) {
        const QString words = QStringLiteral("Ёжик and the fog 42 ");
        body.clear();
        for (int i = 0; i < characters; ++i) {
            body += words[i % words.size()];
            if (i % 40 == 39)
                body += QStringLiteral("<br>");
        }
    }
    return {
        {{"h", true}, {"t", 1.0}, {"impact", "text"}, {"url", ""}, {"id", "0.5"}},
        {{"p", rt::Record{{"x", 80.0}, {"y", 400.0}}},
         {"t", 2.0},
         {"font", "Arial"},
         {"size", pixels},
         {"color", 0x3366CCu},
         {"bold", false},
         {"italic", false},
         {"underline", false},
         {"intensity", 0.8},
         {"class", "TextToolField"},
         {"text", QStringLiteral("<font face='Liberation Sans' size='%1' color='#3366cc'>%2</font>")
                      .arg(pixels)
                      .arg(body)}}};
}

// Undo, redo and playback redraw a text through a fresh replay tool: the field is built from the
// record, laid out, drawn into the canvas and removed.
void BM_TextReplay(benchmark::State& state) {
    const auto document = widestDocument();
    const Impact impact = textImpact(double(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        TextTool replay(nullptr, impact.front());
        replay.applyImpact(impact, document.get(), document->activeLayer().get(), {1, 2});
    }
}

// Undoing, one after another, every text of a painting of texts only: the two short lines at a
// font size each, or 400 characters, one tick apart, on the widest document with snapshots on file.
// Each iteration's time is its slowest undo; redoing them all again is timed beside it, the slowest
// redo of all iterations. Arguments: the texts, the size and the characters (0: the two lines).
void BM_WorstUndoOfTexts(benchmark::State& state) {
    const Storage storage;
    const auto document = widestDocument();
    const auto texts = int(state.range(0));
    for (int i = 0; i < texts; ++i) {
        Impact impact = textImpact(double(state.range(1)), int(state.range(2)));
        impact[0].set("t", 1.0 + 2 * i);
        impact[1].set("t", 2.0 + 2 * i);
        file(*document, std::move(impact), TextTool::type());
    }
    velmora::history::BitmapEntryManager::finishWrites();
    const auto timed = [](void (*step)()) {
        const auto start = std::chrono::steady_clock::now();
        step();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    double worstRedo = 0;
    for (auto _ : state) {
        double worst = 0;
        for (int i = 0; i < texts; ++i)
            worst = std::max(worst, timed(NewTimeMachine::undo));
        for (int i = 0; i < texts; ++i)
            worstRedo = std::max(worstRedo, timed(NewTimeMachine::redo));
        state.SetIterationTime(worst);
    }
    state.counters["snapshots"] = double(NewTimeMachine::snapshots().size());
    state.counters["worst_redo_ms"] = worstRedo * 1000;
}

// Typing into the text tool's field in the running workspace on the phone, one key at a time, then
// the tap that ends the editing and files the text. Arguments: how many characters, and after how
// many keys a frame is shown (0: none until the end, as the scripted `type` step presses them).
// Reference: the same run that types a single character.
void BM_Typing(benchmark::State& state) {
    const TempFolders folders(TempFolders::Application::Kept);
    rt::HeadlessHost host({kScreenWidth, kScreenHeight});
    const auto controller = startOnPhone();
    host.stage().addChild(controller);
    for (int t = 0; t < 3000; t += 10) {
        host.advance(10);
        QCoreApplication::processEvents();
    }
    controller->selectToolById(QStringLiteral("text"));
    const auto screen = [&](rt::Point document) {
        return controller->documentContainer()->layerContainer()->localToGlobal(document);
    };
    const QString words = QStringLiteral("Ёжик and the fog 42 ");
    const auto characters = int(state.range(0));
    const auto keysPerFrame = int(state.range(1));
    for (auto _ : state) {
        host.touchDown(1, screen({40, 200}));
        host.touchUp(1, screen({40, 200}));
        for (int i = 0; i < characters; ++i) {
            host.key(rt::KeyStroke{0, words[i % words.size()].unicode()});
            if (keysPerFrame > 0 && i % keysPerFrame == keysPerFrame - 1) {
                host.advance(16);
                host.render();
            }
        }
        host.touchDown(1, screen({600, 1300}));
        host.touchUp(1, screen({600, 1300}));
        host.advance(velmora::tools::texttool::TextToolField::kReleaseDelayMs + 16);
    }
    if (controller->phase() != velmora::Velmora::Phase::Workspace || velmora::history::NewTimeMachine::globalBounds() == std::nullopt)
        state.SkipWithError("no text was filed");
    state.counters["characters"] = characters;
}

} // namespace

BENCHMARK(BM_Typing)
    ->ArgsProduct({{1, 1000, 4000, 16000}, {0, 8}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_WorstUndoOfTexts)
    ->ArgsProduct({{1, 10, 50}, {56, 106}, {0}})
    ->ArgsProduct({{1, 10}, {106}, {400}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Arguments: the font size in pixels (the smallest, the default and the largest size option) and
// the characters (0: the two short lines).
BENCHMARK(BM_TextReplay)
    ->ArgsProduct({{7, 56, 106}, {0, 40, 400, 2000}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
