#include "app/HeadlessVelmora.h"
#include "app/history/ImpactJournal.h"
#include "runtime/services/JournalFile.h"
#include "support/FileLayerInPlace.h"
#include "support/PowerLossFiles.h"

#include <QThread>
#include <gtest/gtest.h>

using velmora::history::ImpactJournal;

namespace {

// Waits until the files have recorded more than count sync points, for at most ten seconds.
bool syncedPast(const PowerLossFiles& files, std::size_t count) {
    for (int i = 0; i < 2000 && files.syncPoints().size() <= count; ++i)
        QThread::msleep(5);
    return files.syncPoints().size() > count;
}

} // namespace

// A power loss at any sync of a short painting leaves a journal that is whole, and the next start
// shows the painting as it was after the strokes synced by then; the strokes reach a sync without a
// lift waiting for one, and the end of the run syncs them all.
TEST(JournalPowerLoss, APowerLossAtAnySyncBringsBackThePaintingAsAfterTheStrokesSyncedThen) {
    constexpr int kStrokes = 4;
    auto files = std::make_shared<PowerLossFiles>();
    std::vector<QImage> live;
    QString journal;
    {
        const FileLayerInPlace layer(files);
        velmora::testing::HeadlessVelmora app;
        ASSERT_NO_FATAL_FAILURE(app.start());
        journal = ImpactJournal::path();
        live.push_back(app.canvas().image().copy());
        for (int i = 0; i < kStrokes; ++i) {
            const std::size_t before = files->syncPoints().size();
            app.stroke({{40.0 + 50 * i, 40}, {120, 100.0 + 30 * i}, {220, 60}});
            live.push_back(app.canvas().image().copy());
            ASSERT_TRUE(syncedPast(*files, before)) << "stroke " << i + 1 << " reached no sync";
        }
    }
    const std::vector<PowerLossFiles::Durable> points = files->syncPoints();
    ASSERT_FALSE(points.empty());
    std::size_t previous = 0;
    for (std::size_t p = 0; p < points.size(); ++p) {
        SCOPED_TRACE(::testing::Message() << "power lost at sync " << p);
        const auto left = points[p].find(journal);
        const QByteArray bytes = left == points[p].end() ? QByteArray() : left->second;
        EXPECT_TRUE(rt::JournalFile::parse(bytes).damage.isEmpty()) << rt::JournalFile::parse(bytes).damage.toStdString();
        const std::size_t strokes = ImpactJournal::filingsOf(bytes).size();
        EXPECT_GE(strokes, previous) << "a sync never takes back a stroke";
        previous = strokes;
        velmora::testing::HeadlessVelmora next;
        const FileLayerInPlace layer(
            std::make_shared<PowerLossFiles>(PowerLossFiles::Durable{{next.path("storage/journal/impacts"), bytes}}));
        ASSERT_NO_FATAL_FAILURE(next.start());
        ASSERT_LE(strokes, live.size() - 1);
        EXPECT_EQ(next.canvas().image(), live[strokes]) << strokes << " strokes";
    }
    EXPECT_EQ(previous, std::size_t(kStrokes)) << "the end of the run syncs every stroke";
}
