#include "platform/RandomSource.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace ink {
namespace {

// The standard fixes the 10000th output of a default-seeded std::mt19937_64; with our conversion
// (top 53 bits times 2^-53) that pins the exact real on every platform.
TEST(RandomSource, TheSequenceIsBitExactForASeed)
{
    RandomSource random(5489);
    for (int i = 1; i < 10000; ++i)
        random.next();
    const double expected = double(9981545732273789042ULL >> 11) / 9007199254740992.0;
    EXPECT_EQ(random.next(), expected);
}

TEST(RandomSource, ValuesLieInTheHalfOpenUnitIntervalAndRepeatForTheSameSeed)
{
    RandomSource a(42), b(42), c(43);
    std::vector<double> fromA, fromC;
    double low = 1, high = 0;
    for (int i = 0; i < 5000; ++i) {
        const double value = a.next();
        EXPECT_EQ(value, b.next());
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        low = std::min(low, value);
        high = std::max(high, value);
        fromA.push_back(value);
        fromC.push_back(c.next());
    }
    EXPECT_NE(fromA, fromC);
    EXPECT_LT(low, 0.01);
    EXPECT_GT(high, 0.99);
    EXPECT_EQ(a.seed(), 42u);
}

} // namespace
} // namespace ink
