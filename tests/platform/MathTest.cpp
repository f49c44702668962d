/*
 * Checks the scalar, vector and quaternion helpers against values worked out by hand, with no
 * state shared between tests. Results that pass through angles or rotations are compared within a
 * tolerance, the others exactly. The rotation tests also pin the sign convention: turns about z,
 * and angles measured about the axis towards the viewer, have to agree for a heading to be shown
 * correctly.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "platform/MathUtil.h"
#include "platform/Quat.h"
#include "platform/Vec3.h"

using platform::MathUtil;
using platform::Quat;
using platform::Vec3;

TEST(MathTest, RoundsHalvesToEven) {
    // The -0.5 case accepts either zero, because -0.0f compares equal to 0.0f.
    const std::pair<float, float> cases[] = {{0.5f, 0.0f},  {1.5f, 2.0f},   {2.5f, 2.0f},
                                             {-0.5f, 0.0f}, {-1.5f, -2.0f}, {2.4f, 2.0f},
                                             {2.6f, 3.0f}};
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(MathUtil::roundHalfEven(in), out) << in;
    }
}

TEST(MathTest, LerpClampsItsFraction) {
    EXPECT_EQ(MathUtil::lerp(2, 4, 0.5f), 3.0f);
    EXPECT_EQ(MathUtil::lerp(2, 4, -1.0f), 2.0f);
    EXPECT_EQ(MathUtil::lerp(2, 4, 7.0f), 4.0f);
    EXPECT_EQ(MathUtil::lerpUnclamped(2, 4, 2.0f), 6.0f);
}

// A plain division by the length would give NaN here, and since NaN is unequal even to itself the
// comparison would fail.
TEST(MathTest, NormalisingZeroGivesZeroNotNaN) {
    EXPECT_EQ(Vec3{}.normalized(), Vec3{});
    EXPECT_EQ(platform::Vec2{}.normalized(), platform::Vec2{});
}

TEST(MathTest, EulerAnglesSurviveAQuaternionRoundTrip) {
    const Vec3 cases[] = {{0, 0, 60}, {0, 90, 0}, {30, 45, 10}, {0, 180, 0}, {10, 350, 270}};
    for (const Vec3& e : cases) {
        const Vec3 back = Quat::fromEuler(e).toEuler();
        const Quat a = Quat::fromEuler(e);
        const Quat b = Quat::fromEuler(back);
        // Equal rotations, whatever the triple.
        const Vec3 probe{0.3f, 0.5f, 0.7f};
        // The probe has three different non-zero parts, so it lies on none of the coordinate axes;
        // a point on the turning axis would stay put and hide a wrong angle.
        EXPECT_NEAR((a.rotate(probe) - b.rotate(probe)).length(), 0.0f, 1e-4f);
    }
    const Vec3 z = Quat::fromEuler({0, 0, 90}).rotate({1, 0, 0});
    EXPECT_NEAR(z.x, 0.0f, 1e-6f);
    EXPECT_NEAR(z.y, 1.0f, 1e-6f);  // positive z turns x towards y (anticlockwise on screen)
}

TEST(MathTest, SignedAngleToTheXAxisAboutTheViewerIsTheHeadingOnTheScreen) {
    const Vec3 towardsViewer{0, 0, -1};
    struct Case {
        Vec3 from, to;
        float degrees;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, -90.0f},
        {{0, 1, 0}, {1, 0, 0}, 90.0f},  // up is a quarter turn anticlockwise from the x axis
        {{0, -1, 0}, {1, 0, 0}, -90.0f},
        {{-1, 0, 0}, {1, 0, 0}, 180.0f},
        {{2, 2, 0}, {1, 0, 0}, 45.0f},  // lengths do not matter
        {{1, 0, 0}, {1, 0, 0}, 0.0f},
        {{0, 0, 0}, {1, 0, 0}, 0.0f},  // no direction, no angle
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(MathUtil::signedAngle(c.from, c.to, towardsViewer), c.degrees, 1e-3f)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    }
    // The signed angle from a heading to the x axis is the rotation that shows that heading.
    const Vec3 heading = Vec3{-1, 1, 0}.normalized();
    // The heading lies 135 degrees anticlockwise from x, so turn is +135, and turning x by that
    // about z gives the heading back.
    const float turn = MathUtil::signedAngle(heading, {1, 0, 0}, towardsViewer);
    const Vec3 shown = Quat::fromEuler({0, 0, turn}).rotate({1, 0, 0});
    EXPECT_NEAR((shown - heading).length(), 0.0f, 1e-5f);
}

TEST(MathTest, DeltaAngleTakesTheShorterWayRound) {
    // For 350 to 10 the raw difference is -340, and adding a full turn gives 20. A half turn comes
    // out as +180 from either side.
    const std::tuple<float, float, float> cases[] = {{10, 30, 20},  {350, 10, 20},  {10, 350, -20},
                                                     {0, 180, 180}, {0, -180, 180}, {720, 45, 45}};
    for (const auto& [current, target, delta] : cases) {
        EXPECT_NEAR(MathUtil::deltaAngle(current, target), delta, 1e-4f)
            << current << "->" << target;
    }
}
