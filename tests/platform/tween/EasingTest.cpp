/*
 * Compares the easing curves with a table worked out by hand and with rules for their shape. One
 * test pins the ends, the midpoint and two traits of each table row, another walks the same table
 * looking for jumps, and the last holds the InOut curves against their own mirror image. A curve
 * missing from kCurves gets neither of the first two checks, so a new Ease needs a row there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Easing.h"

using platform::Ease;
using platform::Easing;

namespace {

// The two flags are independent: a bounce goes back without leaving 0..1, so both are false for
// it.
struct Curve {
    Ease ease;
    float atHalf;        // the value at t = 0.5
    bool leavesRange;    // dips below 0 or rises above 1 somewhere inside
    bool nonDecreasing;  // never goes back
};

// Midpoint values worked out by hand from each curve's formula.
const Curve kCurves[] = {
    {Ease::Linear, 0.5f, false, true},
    {Ease::InSine, 1.0f - std::sqrt(0.5f), false, true},
    {Ease::OutSine, std::sqrt(0.5f), false, true},
    {Ease::InOutSine, 0.5f, false, true},
    {Ease::InQuad, 0.25f, false, true},
    {Ease::OutQuad, 0.75f, false, true},
    {Ease::InOutQuad, 0.5f, false, true},
    {Ease::InCubic, 0.125f, false, true},
    {Ease::OutCubic, 0.875f, false, true},
    {Ease::InOutCubic, 0.5f, false, true},
    {Ease::InQuart, 0.0625f, false, true},
    {Ease::OutQuart, 0.9375f, false, true},
    {Ease::InOutQuart, 0.5f, false, true},
    {Ease::InQuint, 0.03125f, false, true},
    {Ease::OutQuint, 0.96875f, false, true},
    {Ease::InOutQuint, 0.5f, false, true},
    {Ease::InExpo, 0.03125f, false, true},
    {Ease::OutExpo, 0.96875f, false, true},
    {Ease::InOutExpo, 0.5f, false, true},
    {Ease::InCirc, 1.0f - std::sqrt(0.75f), false, true},
    {Ease::OutCirc, std::sqrt(0.75f), false, true},
    {Ease::InOutCirc, 0.5f, false, true},
    {Ease::InBack, 0.125f * (2.70158f * 0.5f - 1.70158f) * 2.0f, true, false},
    {Ease::OutBack, 1.0f - 0.125f * (2.70158f * 0.5f - 1.70158f) * 2.0f, true, false},
    {Ease::InOutBack, 0.5f, true, false},
    {Ease::InElastic,
     -std::pow(2.0f, -5.0f) * std::sin((-0.5f - 0.075f) * 2.0f * 3.14159265f / 0.3f), true, false},
    {Ease::OutElastic,
     1.0f + std::pow(2.0f, -5.0f) * std::sin((-0.5f - 0.075f) * 2.0f * 3.14159265f / 0.3f), true,
     false},
    {Ease::InOutElastic, 0.5f, true, false},
    {Ease::InBounce, 1.0f - 0.765625f, false, false},
    {Ease::OutBounce, 0.765625f, false, false},
    {Ease::InOutBounce, 0.5f, false, false},
    {Ease::Flash, 1.0f, false, false},
};

TEST(EasingTest, EveryCurveStartsAndEndsExactlyAndHasItsShape) {
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(std::string(Easing::name(c.ease)));
        EXPECT_EQ(Easing::evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Easing::evaluate(c.ease, 1.0f), 1.0f);
        // Progress outside 0..1 (a late frame, a NaN) never leaves the ends.
        EXPECT_EQ(Easing::evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(Easing::evaluate(c.ease, 1.5f), 1.0f);
        // Ordered comparisons with NaN are false, so a plain clamp such as std::clamp would pass
        // it on; it has to come out as 0.
        EXPECT_EQ(Easing::evaluate(c.ease, std::nanf("")), 0.0f);
        // The tolerance leaves room for rounded constants in the table. InBack, for one, expects
        // 0.25 * (1.35079 - 1.70158), about -0.0877.
        EXPECT_NEAR(Easing::evaluate(c.ease, 0.5f), c.atHalf, 1e-4f);

        // Gathered over the whole run and compared afterwards, so a curve that should overshoot
        // and does not fails too.
        bool left = false;
        bool decreased = false;
        float previous = 0.0f;
        for (int i = 1; i <= 1000; ++i) {
            const float v = Easing::evaluate(c.ease, static_cast<float>(i) / 1000.0f);
            ASSERT_TRUE(std::isfinite(v));
            // The slack keeps float rounding from counting as overshoot, or below as a step back.
            left = left || v < -1e-6f || v > 1.0f + 1e-6f;
            decreased = decreased || v < previous - 1e-6f;
            previous = v;
        }
        EXPECT_EQ(left, c.leavesRange);
        EXPECT_EQ(!decreased, c.nonDecreasing);
    }
}

TEST(EasingTest, CurvesAreContinuous) {
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(std::string(Easing::name(c.ease)));
        float previous = 0.0f;
        for (int i = 1; i <= 1000; ++i) {
            const float v = Easing::evaluate(c.ease, static_cast<float>(i) / 1000.0f);
            // The bound has to allow for curves that are steep at an end: by its usual formula
            // OutCirc rises by sqrt(1 - 0.999 * 0.999), about 0.045, in the first step.
            EXPECT_LT(std::fabs(v - previous), 0.05f) << "at " << i;
            previous = v;
        }
    }
}

TEST(EasingTest, InOutCurvesAreSymmetricAboutTheMidpoint) {
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart,
                   Ease::InOutQuint, Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack,
                   Ease::InOutElastic, Ease::InOutBounce}) {
        SCOPED_TRACE(std::string(Easing::name(e)));
        // Each t is paired with its mirror beyond the midpoint. InOutQuad, for example, gives 0.02
        // at 0.1 and 0.98 at 0.9.
        for (float t : {0.1f, 0.2f, 0.3f, 0.45f}) {
            EXPECT_NEAR(Easing::evaluate(e, t) + Easing::evaluate(e, 1.0f - t), 1.0f, 1e-4f);
        }
    }
}

}  // namespace
