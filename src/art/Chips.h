#pragma once

#include "art/Icons.h"

namespace art {

// The raised white shapes that carry the interface's symbols: a hairline edge and a soft shadow
// below, so that they float over the canvas and the paper alike.
class Chips {
public:
    // A disc of the diameter centred at (x, y) with the symbol symbolSize units across.
    static void round(rt::Graphics& g, Icons::Kind symbol, double x, double y, double diameter,
                      double symbolSize);
    // A rounded square of the side from (x, y) to the right and down, without a symbol.
    static void square(rt::Graphics& g, double x, double y, double side, double corner);
    // A rounded rectangle of the fill colour from (x, y) to the right and down.
    static void card(rt::Graphics& g, double x, double y, double width, double height, double corner,
                     unsigned fill);
};

} // namespace art
