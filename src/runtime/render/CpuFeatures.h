#pragma once

namespace rt {

// What the processor running us can do beyond the instruction set the build assumes, asked once.
// Pixel loops pick their widest form from it; elsewhere than x86 every answer is false.
class CpuFeatures {
public:
    static bool avx2();
};

} // namespace rt
