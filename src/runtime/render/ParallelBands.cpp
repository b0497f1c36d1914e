/*
 * Hands out row bands through an atomic counter that the caller and the pool's helpers draw from
 * until it runs past the last band. Finished bands are counted under a mutex, and the caller waits
 * for the full count, so work outlives every band taken. Helpers co-own the shared state because
 * one may start after the call has returned.
 */
#include "runtime/render/ParallelBands.h"

#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace rt {

namespace {

// The bands of one call. A helper that starts after every band was taken leaves without touching
// the work, which may be gone by then.
struct Bands {
    const std::function<void(int, int)>* work = nullptr;
    int count = 0, size = 0, bands = 0;
    std::atomic<int> next{0};
    int done = 0;
    std::mutex mutex;
    std::condition_variable finished;

    void take() {
        for (int band = next++; band < bands; band = next++) {
            (*work)(band * size, std::min(count, (band + 1) * size));
            const std::lock_guard lock(mutex);
            if (++done == bands)
                finished.notify_all();
        }
    }
    void wait() {
        std::unique_lock lock(mutex);
        finished.wait(lock, [this] { return done == bands; });
    }
};

} // namespace

void ParallelBands::run(int count, int minimumRows, const std::function<void(int first, int end)>& work) {
    const int threads = std::max(1, QThreadPool::globalInstance()->maxThreadCount());
    const int bands = std::clamp(count / std::max(minimumRows, 1), 1, threads);
    // A count of zero also ends here, as work(0, 0).
    if (bands == 1) {
        work(0, count);
        return;
    }
    auto shared = std::make_shared<Bands>();
    shared->work = &work;
    shared->count = count;
    shared->size = (count + bands - 1) / bands;
    // Rounding size up can leave fewer bands: 10 rows in 8 bands give size 2, hence 5 bands, none
    // starting past the end.
    shared->bands = (count + shared->size - 1) / shared->size;
    for (int helper = 1; helper < shared->bands; ++helper)
        QThreadPool::globalInstance()->start([shared] { shared->take(); });
    shared->take();
    shared->wait();
}

} // namespace rt
