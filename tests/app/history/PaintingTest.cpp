/*
 * Checks that two paintings alive in one process keep their histories and rasters apart. Strokes
 * are filed into `owner` or a second controller, then undone and redone on a painting's own time
 * machine or through the static NewTimeMachine calls, and the outcome is read back from the
 * rasters. The static calls follow the current painting, so the order in which paintings are
 * created, switched and dropped decides what they report.
 */
#include "HistoryFixture.h"

using velmora::history::Painting;
using velmora::testing::ControllerStandIn;
using velmora::testing::HistoryFixture;

namespace {

// Two paintings in one process, as a library or a video render beside the canvas needs: each keeps
// its own strokes, snapshots and canvas, and the class-wide calls reach the one made current.
class PaintingTest : public HistoryFixture {
protected:
    static bool blank(const ControllerStandIn& painting) {
        return painting.raster().equals(rt::Raster(kSide, kSide, false));
    }
    // Ticks map to pixels row by row, x = tick % kSide and y = tick / kSide, so a tick must stay
    // below kSide * kSide. The mask drops alpha, which leaves white as 0xFFFFFF.
    static unsigned pixel(const ControllerStandIn& painting, int tick) {
        return painting.raster().getPixel32(tick % kSide, tick / kSide) & 0xFFFFFFu;
    }
};

TEST_F(PaintingTest, TwoPaintingsEachUndoAndRedoTheirOwnStrokes) {
    file(stroke("A", 10, {20, 30, 40}));
    const auto other = ControllerStandIn::painting(kSide, kSide);
    file(stroke("B", 100, {110, 120}), other.get());
    Painting& first = *owner->ownPainting();
    Painting& second = *other->ownPainting();
    ASSERT_NE(&first, &second);
    EXPECT_EQ(first.timeMachine().globalBounds()->finish, 40);
    EXPECT_EQ(second.timeMachine().globalBounds()->finish, 120);
    EXPECT_EQ(pixel(*owner, 20), 0x100000u + 'A');
    EXPECT_EQ(pixel(*other, 110), 0x100000u + 'B');
    EXPECT_EQ(pixel(*owner, 110), 0xFFFFFFu) << "B never reached the first painting";

    second.timeMachine().undo();
    EXPECT_TRUE(blank(*other));
    EXPECT_EQ(pixel(*owner, 20), 0x100000u + 'A') << "the first painting keeps its stroke";
    EXPECT_EQ(first.timeMachine().currentPosition(), 40);

    first.timeMachine().undo();
    EXPECT_TRUE(blank(*owner));
    second.timeMachine().redo();
    EXPECT_EQ(pixel(*other, 120), 0x100000u + 'B');
    EXPECT_TRUE(blank(*owner)) << "a redo of the second painting leaves the first undone";
}

TEST_F(PaintingTest, TheClassWideCallsReachThePaintingMadeCurrent) {
    file(stroke("A", 10, {20, 30}));
    const auto other = ControllerStandIn::painting(kSide, kSide);
    // Stroke A sits in `owner`, so empty bounds here show that creating `other` moved the static
    // calls away from it.
    EXPECT_FALSE(NewTimeMachine::globalBounds()) << "a new painting is current and empty";
    file(stroke("B", 50, {60, 70}), other.get());
    EXPECT_EQ(NewTimeMachine::globalBounds()->finish, 70);

    Painting::makeCurrent(owner->ownPainting());
    EXPECT_EQ(NewTimeMachine::globalBounds()->finish, 30);
    NewTimeMachine::undo();
    EXPECT_TRUE(blank(*owner));
    EXPECT_EQ(pixel(*other, 60), 0x100000u + 'B');
}

TEST_F(PaintingTest, AGonePaintingLeavesAFreshOneForTheClassWideCalls) {
    {
        // `other` is still current when the block ends and drops it; its finish of 70 must not
        // show afterwards.
        const auto other = ControllerStandIn::painting(kSide, kSide);
        file(stroke("B", 50, {60, 70}), other.get());
        EXPECT_EQ(NewTimeMachine::globalBounds()->finish, 70);
    }
    EXPECT_FALSE(NewTimeMachine::globalBounds());
    EXPECT_TRUE(NewTimeMachine::cells().empty());
}

} // namespace
