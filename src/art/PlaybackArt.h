#pragma once

#include "art/Icons.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/render/Raster.h"

#include <vector>

namespace art {

// The artwork of the playback strip: a slim rounded track with tick marks, a coral fill up to a
// white knob, and round buttons whose symbol is a clip with one frame per mode. The strip is laid
// out in its own units: the track from 0 to its width and 0 to kTrackHeight.
class PlaybackArt {
public:
    static constexpr double kTrackHeight = 7;
    static constexpr int kTickWidth = 8;
    static constexpr int kTickHeight = 5;
    // The side of a button's square touch area, and how many frames its highlight takes.
    static constexpr double kButtonSide = 44;
    static constexpr int kHighlightFrames = 5;

    // The track's area of the given size ("bg_cl"), visible from start on.
    static void drawTrack(rt::Graphics& g, double start, double width, double height);
    // The fill from the track's start, width units long ("slider_bg_cl").
    static void drawFill(rt::Graphics& g, double width);
    // The knob, centred on its origin at the middle of the track ("slider_cl"), within a touch disc
    // kButtonSide across.
    static void drawKnob(rt::Graphics& g);
    // One tile of the tick marks, laid side by side along the track.
    static void paintTickTile(rt::Raster& tile);
    // The frame around the strip and its buttons on the toolbar ("tm_bg_cl"): width x height.
    static void drawFrame(rt::Graphics& g, double width, double height);
    // The symbol of a button mode, centred on the origin.
    static rt::ShapePtr symbol(Icons::Kind kind);
    // The frames of a button's highlight, from rest to fully lit; each covers its touch area,
    // centred on the origin.
    static std::vector<rt::DisplayObjectPtr> highlightFrames();
};

} // namespace art
