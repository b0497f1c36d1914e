#pragma once

#include <QtGlobal>

namespace rt {

// Opaque pixels between their stored form (0xFFRRGGBB words) and bytes A, R, G, B, as a raster's
// bulk transfers and texture files lay them out. A whole canvas passes through here at every
// snapshot, so the swap runs as wide as the processor allows and sets alpha in the same pass.
class PixelBytes {
public:
    // Writes count stored opaque pixels as bytes; the alpha byte is 0xFF.
    static void fromOpaque(const quint32* pixels, qsizetype count, uchar* bytes);
    // Reads count pixels from bytes into stored opaque form, ignoring the alpha byte.
    static void toOpaque(const uchar* bytes, qsizetype count, quint32* pixels);
};

} // namespace rt
