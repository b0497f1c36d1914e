/*
 * On x86 a function-local static keeps the answer, initialised thread-safely by the first call.
 */
#include "runtime/render/CpuFeatures.h"

namespace rt {

bool CpuFeatures::avx2() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported;
#else
    return false;
#endif
}

} // namespace rt
