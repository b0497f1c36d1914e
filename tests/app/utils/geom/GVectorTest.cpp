/*
 * Checks GVector's in-place arithmetic and the eased steps of moveTo, whose result tells whether
 * the vector changed.
 */
#include "app/utils/geom/GVector.h"

#include <cmath>
#include <gtest/gtest.h>

using velmora::utils::geom::GVector;

TEST(GVector, ArithmeticChainsInPlace) {
    GVector v(1, 2, 3);
    GVector& same = v.add(GVector(1, 1, 1)).multiplyByScalar(2).subtract(GVector(0, 2, 4));
    EXPECT_EQ(&same, &v);
    EXPECT_EQ(v, GVector(4, 4, 4));
    // A NaN component comes out as 0.
    EXPECT_EQ(GVector(std::nan(""), 5).toString(), "[Vector: 0 5 0]");
    EXPECT_DOUBLE_EQ(GVector(0, 0, 0).getDistance(GVector(2, 3, 6)), 7);
    EXPECT_EQ(GVector(0.5, -1, 2).toString(), "[Vector: 0.5 -1 2]");
}

TEST(GVector, MoveToStepsAtLeastOneUnitAwayFromZeroAndSnapsWithinOne) {
    struct Case {
        double from, to, divisor, expected;
    };
    // From 0 to 7 with divisor 5, the quotient 1.4 becomes a step of 2, and -1.4 a step of -2.
    // From 99.5 to 100 less than one unit is left, so the goal itself is taken.
    const Case cases[] = {
        {0, 100, 5, 20},  {0, 7, 5, 2}, {0, -7, 5, -2}, {10, 0, 5, 8},    {0, 1.5, 5, 1},
        {0, -1.5, 5, -1}, {0, 1, 5, 1}, {0.3, 0, 5, 0}, {0, 100, 10, 10}, {99.5, 100, 5, 100},
    };
    for (const auto& c : cases) {
        GVector v(c.from);
        EXPECT_TRUE(v.moveTo(GVector(c.to), c.divisor)) << c.from << " -> " << c.to;
        EXPECT_EQ(v.x, c.expected) << c.from << " -> " << c.to;
    }
}

TEST(GVector, MoveToReportsNoChangeOnceArrived) {
    GVector v(0, 50, -30);
    const GVector goal(10, 0, 0);
    int steps = 0;
    // Ends only because moveTo returns false once the goal is reached.
    while (v.moveTo(goal))
        ++steps;
    EXPECT_EQ(v, goal);
    EXPECT_GT(steps, 3);
    EXPECT_FALSE(v.moveTo(goal));
}
