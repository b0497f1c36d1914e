#pragma once

namespace art {

// The colours of the interface, set by the start pictures: warm paper, deep indigo ink and the
// three paint dabs of the emblem as accents.
struct Colors {
    static constexpr unsigned kPaper = 0xF4EFE8;
    static constexpr unsigned kPaperShade = 0xE6DED3;
    static constexpr unsigned kInk = 0x2F3B5C;
    static constexpr unsigned kQuietInk = 0x8E8A84;
    static constexpr unsigned kWhite = 0xFFFFFF;
    static constexpr unsigned kCoral = 0xFF7A66;
    static constexpr unsigned kSun = 0xFFC95C;
    static constexpr unsigned kTeal = 0x35C2B1;
};

} // namespace art
