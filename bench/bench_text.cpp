#include "HistoryBench.h"

#include "app/tools/texttool/TextTool.h"

#include <benchmark/benchmark.h>

using namespace bench;
using velmora::tools::texttool::TextTool;

namespace {

// A committed text of two lines at a font size in pixels, as the text tool records it.
Impact textImpact(double pixels) {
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
         {"text", QStringLiteral("<font face='Liberation Sans' size='%1' color='#3366cc'>Привет, world<br>"
                                 "Ёжик 42 and some more words</font>")
                      .arg(pixels)}}};
}

// Undo, redo and playback redraw a text through a fresh replay tool: the field is built from the
// record, laid out, drawn into the canvas and removed.
void BM_TextReplay(benchmark::State& state) {
    const auto document = widestDocument();
    const Impact impact = textImpact(double(state.range(0)));
    for (auto _ : state) {
        TextTool replay(nullptr, impact.front());
        replay.applyImpact(impact, document.get(), document->activeLayer().get(), {1, 2});
    }
}

} // namespace

// Argument: the font size in pixels (the smallest, the default and the largest size option).
BENCHMARK(BM_TextReplay)
    ->Arg(7)
    ->Arg(56)
    ->Arg(106)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
