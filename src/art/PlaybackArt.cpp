/*
 * Draws the playback strip's parts into graphics handed in, or into new shapes for the button
 * symbols and highlights. drawTrack and drawFill clear first, so they can be called again whenever
 * a width changes; drawKnob and drawFrame add to what is there, and a repeat would darken their
 * translucent shadows.
 */
#include "art/PlaybackArt.h"

#include "art/Colors.h"

#include <algorithm>

namespace art {

namespace {

constexpr double kKnobRadius = 8;
constexpr double kSymbolSize = 20;
constexpr double kHighlightRadius = 19;

} // namespace

void PlaybackArt::drawTrack(rt::Graphics& g, double start, double width, double height) {
    g.clear();
    // The clear rectangle spans the whole width, including the part before start, so touches land
    // there too.
    g.beginFill(Colors::kWhite, 0);
    g.drawRect(0, 0, width, height);
    g.endFill();
    g.beginFill(Colors::kInk, 0.12);
    g.drawRoundRect(start, 0, std::max(width - start, 0.0), height, height);
    g.endFill();
}

void PlaybackArt::drawFill(rt::Graphics& g, double width) {
    g.clear();
    if (width <= 0)
        return;
    g.beginFill(Colors::kCoral);
    // The corner shrinks with a short fill: at width 3 it is 3 instead of 7, no wider than the
    // fill itself.
    g.drawRoundRect(0, 0, width, kTrackHeight, std::min(width, kTrackHeight));
    g.endFill();
}

void PlaybackArt::drawKnob(rt::Graphics& g) {
    const double y = kTrackHeight / 2;
    // An unseen touch disc, so a finger can take the small knob.
    g.beginFill(Colors::kWhite, 0);
    g.drawCircle(0, y, kButtonSide / 2);
    g.endFill();
    g.beginFill(Colors::kInk, 0.14);
    g.drawCircle(0, y + 1.5, kKnobRadius + 1);
    g.endFill();
    g.beginFill(Colors::kWhite);
    g.lineStyle(3, Colors::kCoral);
    g.drawCircle(0, y, kKnobRadius);
    g.lineStyle();
    g.endFill();
}

void PlaybackArt::paintTickTile(rt::Raster& tile) {
    // Empties the tile first, so that just column 0 is marked; the tile's width thus sets the
    // distance between marks.
    tile.fill(0);
    // A taller mark every tile, on the tile's first column; the strip stays quiet between them.
    for (int y = 0; y < tile.height(); ++y)
        tile.setPixel32(0, y, 0x552F3B5C);
}

void PlaybackArt::drawFrame(rt::Graphics& g, double width, double height) {
    g.beginFill(Colors::kInk, 0.05);
    g.drawRoundRect(0, 1.5, width, height, height);
    g.endFill();
    g.beginFill(Colors::kWhite, 0.92);
    g.lineStyle(1, Colors::kPaperShade);
    g.drawRoundRect(0, 0, width, height, height);
    g.lineStyle();
    g.endFill();
}

rt::ShapePtr PlaybackArt::symbol(Icons::Kind kind) {
    auto shape = rt::Shape::create();
    Icons::draw(shape->graphics(), kind, 0, 0, kSymbolSize, Colors::kInk);
    return shape;
}

std::vector<rt::DisplayObjectPtr> PlaybackArt::highlightFrames() {
    std::vector<rt::DisplayObjectPtr> frames;
    for (int i = 0; i < kHighlightFrames; ++i) {
        auto shape = rt::Shape::create();
        rt::Graphics& g = shape->graphics();
        // The square takes the touches; the disc shows the highlight.
        g.beginFill(Colors::kWhite, 0);
        g.drawRect(-kButtonSide / 2, -kButtonSide / 2, kButtonSide, kButtonSide);
        g.endFill();
        // Runs 0, 0.055, 0.11, 0.165, 0.22. The product comes first and makes the division a
        // floating-point one. kHighlightFrames must stay above 1, or this divides by zero.
        g.beginFill(Colors::kTeal, 0.22 * i / (kHighlightFrames - 1));
        g.drawCircle(0, 0, kHighlightRadius);
        g.endFill();
        frames.push_back(shape);
    }
    return frames;
}

} // namespace art
