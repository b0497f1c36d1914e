// Uploads per second and 95th-percentile latency of the publishing service: one instance on SQLite,
// two instances on PostgreSQL behind HAProxy, and, as the floor, a bare Qt HTTP server answering
// a POST of the same bytes without looking at them. Each upload is the application's picture size
// (2000 x 1930, JPEG quality 92) on its own connection, 16 in flight at once.
#include "testing/BalancedGallery.h"
#include "testing/ChildProcess.h"
#include "testing/HttpClient.h"
#include "testing/SamplePictures.h"
#include "testing/StandaloneGallery.h"

#include <QUrl>
#include <algorithm>
#include <benchmark/benchmark.h>

using namespace publish::testing;

namespace {

// One iteration sends 64 uploads with at most 16 in flight, so the 8 iterations registered below
// yield 512 latencies for the percentile.
constexpr int batch = 64;
constexpr int concurrency = 16;
const char* const readyLine = "bench static server on ";

// The JPEG is encoded once, on the first call, and the same bytes serve all requests of the three
// benchmarks.
const QByteArray& picture() {
    static const QByteArray bytes = SamplePictures::jpeg(2000, 1930);
    return bytes;
}

std::vector<HttpRequest> uploadBatch(const QByteArray& path) {
    std::vector<HttpRequest> requests;
    for (int i = 0; i < batch; ++i)
        requests.push_back(
            HttpClient::upload(path, QStringLiteral("bench"), SamplePictures::freshId(), picture()));
    return requests;
}

void measure(benchmark::State& state, quint16 port, const QByteArray& path) {
    // Port 0 is how the three port functions below report a failed start, so the run ends here
    // before anything is sent.
    if (port == 0) {
        state.SkipWithError("server did not start");
        return;
    }
    std::vector<double> latencies;
    for (auto _ : state) {
        // Building the 64 requests, and the first encoding of the picture with them, stays out of
        // the measured time.
        state.PauseTiming();
        const auto requests = uploadBatch(path);
        state.ResumeTiming();
        for (const HttpAnswer& answer : HttpClient(port).send(requests, concurrency)) {
            if (answer.status != 200)
                state.SkipWithError("an upload was not answered 200");
            latencies.push_back(double(answer.microseconds) / 1000.0);
        }
    }
    std::sort(latencies.begin(), latencies.end());
    state.SetItemsProcessed(int64_t(latencies.size()));
    state.SetBytesProcessed(int64_t(latencies.size()) * picture().size());
    // kIsRate divides the count by the elapsed time, which is wall-clock time under UseRealTime
    // and leaves out the paused stretches.
    state.counters["uploads_per_s"] =
        benchmark::Counter(double(latencies.size()), benchmark::Counter::kIsRate);
    // The index is rounded down: 512 sorted latencies give 511 * 0.95 = 485.45, hence element 485.
    // Without the check, size() - 1 would wrap round on an empty list.
    if (!latencies.empty())
        state.counters["p95_ms"] = latencies[size_t(double(latencies.size() - 1) * 0.95)];
}

// Being static, the process outlives the call and keeps serving until the program exits. The start
// is tried once, and a failure is remembered as 0 as well.
quint16 staticServerPort() {
    static ChildProcess process;
    static const quint16 port = [] {
        if (!process.start(QStringLiteral(VELMORA_STATIC_SERVER), {}))
            return quint16(0);
        const auto root = process.awaitLine(QString::fromLatin1(readyLine), 30);
        return root ? quint16(QUrl(*root).port()) : quint16(0);
    }();
    return port;
}

quint16 sqlitePort() {
    static StandaloneGallery gallery;
    static const quint16 port =
        gallery.start(StandaloneGallery::Storage::Sqlite) ? gallery.service().port() : 0;
    return port;
}

quint16 balancedPort() {
    static BalancedGallery gallery;
    static const quint16 port = gallery.start(2) ? gallery.port() : 0;
    return port;
}

void BM_BarePostToStaticHandler(benchmark::State& state) {
    measure(state, staticServerPort(), "/static");
}
void BM_UploadOneInstanceSqlite(benchmark::State& state) {
    measure(state, sqlitePort(), "/export.php");
}
void BM_UploadBalancedPostgres(benchmark::State& state) {
    measure(state, balancedPort(), "/export.php");
}

// Wall-clock time is used because the work is done in other processes, which this thread's
// processor time would not count.
BENCHMARK(BM_BarePostToStaticHandler)->Iterations(8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UploadOneInstanceSqlite)->Iterations(8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UploadBalancedPostgres)->Iterations(8)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
