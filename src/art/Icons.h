#pragma once

#include "runtime/render/Graphics.h"

namespace art {

// The interface's symbols, drawn as vectors so that they stay sharp at any scale. Each is designed
// on a 24-unit square centred on the origin and drawn in one colour: round-capped strokes of about
// 2 units with a few solid shapes, so that they read at a glance at the size of a finger.
class Icons {
public:
    enum class Kind {
        Move,
        Pencil,
        Brush,
        Text,
        Eraser,
        Picker,
        Material,
        Play,
        Pause,
        Home,
        New,
        Save,
        Undo,
        Redo,
        Navigate,
        Options,
        Tools,
        Camera,
        Picture,
        More,
        Share,
        Publish,
    };

    // Draws the symbol centred at (x, y), scaled so that its 24-unit square becomes size units.
    static void draw(rt::Graphics& g, Kind kind, double x, double y, double size, unsigned color);
};

} // namespace art
