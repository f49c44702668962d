/*
 * Checks that draws depend on the seed alone and that each kind of range keeps its bounds. Seeds
 * are fixed, so the statistical checks give the same result on every run.
 */
#include <gtest/gtest.h>

#include "platform/Random.h"

using platform::Random;

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
    Random a(42);
    Random b(42);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a.nextUInt(), b.nextUInt());
    }
    Random c(43);
    EXPECT_NE(Random(42).nextUInt(), c.nextUInt());
}

TEST(RandomTest, ReseedingStartsTheSequenceAgain) {
    Random r(100);
    const float first = r.range(0.0f, 1.0f);
    // This extra draw moves the generator on, so the equality below can only come from reseeding.
    r.range(0, 10);
    r.seed(100);
    EXPECT_EQ(r.range(0.0f, 1.0f), first);
}

TEST(RandomTest, WholeNumbersNeverReachTheUpperBound) {
    Random r(7);
    bool sawLow = false;
    bool sawTop = false;
    // There are 80 possible values, so each is expected about 125 times and both ends should turn
    // up.
    for (int i = 0; i < 10000; ++i) {
        const int v = r.range(-40, 40);
        ASSERT_GE(v, -40);
        ASSERT_LT(v, 40);
        sawLow = sawLow || v == -40;
        sawTop = sawTop || v == 39;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawTop);
    // An empty or reversed range yields its lower argument.
    EXPECT_EQ(r.range(5, 5), 5);  // empty range
    EXPECT_EQ(r.range(5, 2), 5);
}

TEST(RandomTest, FloatsStayInsideTheInclusiveRange) {
    Random r(9);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 10000; ++i) {
        const float v = r.range(0.5f, 4.0f);
        ASSERT_GE(v, 0.5f);
        ASSERT_LE(v, 4.0f);
        lowest = std::min(lowest, r.value());
        highest = std::max(highest, r.value());
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    const platform::Vec2 p = r.insideUnitCircle();
    EXPECT_LE(p.length(), 1.0f);
}
