#pragma once

#include <functional>

namespace rt {

// Splits rows 0 .. count into bands worked on at once by the calling thread and the global thread
// pool, for pixel loops in which every row stands on its own. Returns once every band is done; the
// caller's thread works too, so a busy pool only slows the call, never stalls it.
class ParallelBands {
public:
    // Calls work(first, end) for consecutive bands covering the rows, each of fewer than
    // minimumRows rows only when count itself is; work must touch nothing shared but what it reads.
    static void run(int count, int minimumRows, const std::function<void(int first, int end)>& work);
};

} // namespace rt
