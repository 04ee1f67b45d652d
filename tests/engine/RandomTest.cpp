/*
 * Checks that the random generator repeats itself for a given seed and that its float and int
 * ranges keep to their bounds. Each test seeds its own generator, so the statistical checks give
 * the same outcome on every run. Float ranges accept their ends in either order, while int ranges
 * exclude the upper end and give back the start when the span is empty or reversed.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Host.h"

namespace engine {
namespace {

std::vector<std::uint32_t> Draws(Random& r, int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.NextU32());
    return out;
}

TEST(EngineRandomTest, SameSeedReplaysTheSameSequence) {
    Random a(42), b(42), c(43);
    const auto first = Draws(a, 1000);
    EXPECT_EQ(first, Draws(b, 1000));
    EXPECT_NE(first, Draws(c, 1000));
    // Reseeding must drop all state left by the draws so far, not just mix the seed in.
    a.Seed(42);
    EXPECT_EQ(first, Draws(a, 1000));
    Host host(42);
    EXPECT_EQ(first, Draws(host.GetRandom(), 1000));
    // Seed 0 is a seed like any other, not a stuck generator.
    Random zero(0);
    const auto z = Draws(zero, 100);
    // Repeats among 32-bit draws are possible, so a few are tolerated.
    EXPECT_GT(std::set<std::uint32_t>(z.begin(), z.end()).size(), 90u);
}

struct FloatCase {
    float a, b;
};
class EngineRandomFloatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(EngineRandomFloatTest, StaysWithinBothEndsAndReachesNearEach) {
    const auto [a, b] = GetParam();
    const float lo = std::min(a, b), hi = std::max(a, b);
    Random r(7);
    // Each starts at the opposite end, so the first draw replaces it.
    float seenLo = hi, seenHi = lo;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Range(a, b);
        ASSERT_GE(v, lo);
        ASSERT_LE(v, hi);
        seenLo = std::min(seenLo, v);
        seenHi = std::max(seenHi, v);
    }
    // The band at each end is a thousandth of the span, so 20000 even draws put about 20 in it.
    const float near = (hi - lo) * 0.001f;
    EXPECT_LE(seenLo, lo + near);
    EXPECT_GE(seenHi, hi - near);
}

INSTANTIATE_TEST_SUITE_P(Engine, EngineRandomFloatTest,
                         ::testing::Values(FloatCase{0.0f, 1.0f}, FloatCase{-3.0f, 5.0f},
                                           FloatCase{100.0f, 100.5f}, FloatCase{2.0f, -2.0f},
                                           FloatCase{-1e6f, 1e6f}));

struct IntCase {
    int a, b;
};
class EngineRandomIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(EngineRandomIntTest, DrawsEveryValueOfTheHalfOpenSpan) {
    const auto [a, b] = GetParam();
    Random r(9);
    std::map<int, int> seen;
    for (int i = 0; i < 4000; ++i) ++seen[r.Range(a, b)];
    // Stops here when a value is missing or extra, before the ends of the map are read.
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(b - a));
    EXPECT_EQ(seen.begin()->first, a);
    EXPECT_EQ(seen.rbegin()->first, b - 1);
    // Roughly even: no value far from its share.
    const int share = 4000 / (b - a);
    // For 10 to 17 the share is 4000 / 7 = 571, so each value must come up more than 285 times.
    for (auto [value, n] : seen) EXPECT_GT(n, share / 2) << value;
}

INSTANTIATE_TEST_SUITE_P(Engine, EngineRandomIntTest,
                         ::testing::Values(IntCase{0, 2}, IntCase{0, 3}, IntCase{-2, 3},
                                           IntCase{5, 6}, IntCase{10, 17}));

TEST(EngineRandomTest, EmptyOrReversedIntSpanGivesItsStartAndExtremesStayInRange) {
    Random r(3);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(7, 3), 7);
    for (int i = 0; i < 1000; ++i) {
        // This span is 2^32 - 1 wide, which doesn't fit in an int, so Range can't work with a
        // signed b - a.
        const int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        const int w = r.Range(INT_MAX - 1, INT_MAX);
        ASSERT_EQ(w, INT_MAX - 1);
    }
}

}  // namespace
}  // namespace engine
