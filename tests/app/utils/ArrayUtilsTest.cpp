/*
 * Checks getPos2(), which finds the index of the last element whose stamp is not after the given
 * one, or -1 when they all come later. It takes records with a field name or a vector with a
 * function that yields the stamp, and needs ascending stamps.
 */
#include "app/utils/ArrayUtils.h"

#include "runtime/core/Record.h"

#include <gtest/gtest.h>
#include <vector>

using velmora::utils::ArrayUtils;

TEST(ArrayUtils, GetPos2FindsTheLastStampNotAfter) {
    const rt::List records = {rt::Record{{"time", 1}}, rt::Record{{"time", 2}}, rt::Record{{"time", 3}},
                              rt::Record{{"time", 10}}};
    const struct {
        double stamp;
        int expected;
    } cases[] = {{5, 2}, {0, -1}, {1, 0}, {12, 3}, {10, 3}, {2, 1}, {2.5, 1}, {9.99, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(ArrayUtils::getPos2(records, c.stamp, "time"), c.expected) << c.stamp;
    EXPECT_EQ(ArrayUtils::getPos2(rt::List{}, 5, "time"), -1);
}

TEST(ArrayUtils, GetPos2AgreesWithALinearScan) {
    std::vector<double> stamps;
    for (int i = 0; i < 200; ++i)
        stamps.push_back(i * 3 + (i % 7 == 0 ? 2 : 0) + (i > 120 ? 500 : 0));
    const auto linear = [&](double stamp) {
        int found = -1;
        for (int i = 0; i < int(stamps.size()); ++i)
            if (stamps[i] <= stamp)
                found = i;
        return found;
    };
    const auto self = [](double s) { return s; };
    // Half steps hit equal stamps, gaps between them and both outer ends.
    for (double stamp = -5; stamp < stamps.back() + 5; stamp += 0.5)
        ASSERT_EQ(ArrayUtils::getPos2(stamps, stamp, self), linear(stamp)) << stamp;
}

TEST(ArrayUtils, GetPos2RespectsBounds) {
    const std::vector<double> stamps = {0, 10, 20, 30, 40, 50};
    const auto self = [](double s) { return s; };
    // Both bounds are inclusive: 45 belongs at index 4, but the search ends at 3.
    EXPECT_EQ(ArrayUtils::getPos2(stamps, 45, self, 0, 3), 3);
    EXPECT_EQ(ArrayUtils::getPos2(stamps, 5, self, 2, 5), 2); // below a later start: the start itself
    EXPECT_EQ(ArrayUtils::getPos2(stamps, 25, self, 1, 4), 2);
}

TEST(ArrayUtils, GetPos2WithRepeatedStampsGivesAnEqualOne) {
    const std::vector<double> stamps = {1, 4, 4, 4, 9};
    const int pos = ArrayUtils::getPos2(stamps, 4, [](double s) { return s; });
    // Any of the three equal elements will do, and the check keeps -1 from being used as an index.
    ASSERT_GE(pos, 1);
    EXPECT_EQ(stamps[pos], 4);
}
