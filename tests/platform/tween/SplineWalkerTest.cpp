/*
 * Checks that a path built from points passes through them smoothly and at an even pace, and that
 * a walker carries a scene object along such a path in a given time. The path tests sample
 * fractions between 0 and 1 directly. The walker tests start a walk with `follow`, step the engine
 * in frames of 1/16 s and compare the object's position with a second path built from the same
 * points. Pausing, a moving carrier and an arrival callback that destroys the walker's object are
 * covered too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TweenFixture.h"
#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/tween/SplinePath.h"
#include "platform/tween/SplineWalker.h"

using platform::Engine;
using platform::SceneObject;
using platform::SplinePath;
using platform::SplineWalker;
using platform::Vec3;
using testing_support::runSixteenths;

namespace {

// The straight gaps are 2.5, 2.5 and about 3.16 long, so point i need not lie at fraction i/3; the
// tests ask `fractionAtPoint` instead.
const std::vector<Vec3> kPoints = {{0, 0, 0}, {2, 1.5f, 0}, {4, 0, 0}, {5, 3, 0}};

void expectNear(Vec3 a, Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(SplinePathTest, PassesThroughEveryPointInOrder) {
    // Runs once with no start direction and once leaving straight up, since the start direction
    // must not cost any of the other properties.
    for (const auto& start : {std::optional<Vec3>{}, std::optional<Vec3>{Vec3{0, 1, 0}}}) {
        const SplinePath path(kPoints, start);
        // Below zero, so that the first point's fraction of 0 passes the strict comparison.
        float previous = -1.0f;
        for (std::size_t i = 0; i < kPoints.size(); ++i) {
            SCOPED_TRACE(i);
            const float f = path.fractionAtPoint(i);
            EXPECT_GT(f, previous);
            previous = f;
            expectNear(path.pointAt(f), kPoints[i], 1e-3f);
        }
        // An even pace: equal steps of the fraction cover equal distances along the curve.
        for (int i = 1; i <= 100; ++i) {
            // Each chord may differ by 2% from a hundredth of the length, which leaves room for
            // chords being slightly shorter than the curve they span.
            EXPECT_NEAR(Vec3::distance(path.pointAt((i - 1) / 100.0f), path.pointAt(i / 100.0f)),
                        path.length() / 100.0f, 0.02f * path.length() / 100.0f)
                << i;
        }
        EXPECT_EQ(path.pointAt(0.0f), kPoints.front());
        EXPECT_EQ(path.pointAt(1.0f), kPoints.back());
        // Smooth: no sharp turn between neighbouring samples anywhere.
        for (int i = 1; i < 199; ++i) {
            const Vec3 a = path.pointAt((i - 1) / 200.0f);
            const Vec3 b = path.pointAt(i / 200.0f);
            const Vec3 c = path.pointAt((i + 1) / 200.0f);
            // The dot product of two unit vectors is the cosine of the angle between them, so 0.9
            // allows a turn of about 26 degrees per sample.
            EXPECT_GT(Vec3::dot((b - a).normalized(), (c - b).normalized()), 0.9f) << i;
        }
    }
}

TEST(SplinePathTest, ACurveObjectsFirstPointAimsTheStart) {
    Engine engine;
    SceneObject& curve = engine.createObject("curve");
    curve.transform().setPosition({10, 0, 0});
    for (const Vec3& p : kPoints) {
        engine.createObject("point", &curve).transform().setLocalPosition(p);
    }
    SceneObject& first = curve.child(0);

    first.transform().setLocalEulerAngles({0, 0, 0});
    const SplinePath flat = SplinePath::throughChildren(curve);
    // Turning the x axis by 100 degrees about z aims it at about (-0.17, 0.98), hence the steep
    // start with a slightly negative x below.
    first.transform().setLocalEulerAngles({0, 0, 100});
    const SplinePath steep = SplinePath::throughChildren(curve);

    for (const SplinePath* path : {&flat, &steep}) {
        ASSERT_EQ(path->points().size(), kPoints.size());
        EXPECT_EQ(path->points().front(), (Vec3{10, 0, 0}));  // world positions
        expectNear(path->pointAt(1.0f), kPoints.back() + Vec3{10, 0, 0}, 1e-5f);
    }
    // Leaving along x, or nearly straight up and a little back.
    const Vec3 flatStart = flat.pointAt(0.02f) - Vec3{10, 0, 0};
    // Two percent of the way is close enough to the start for the offset to show the direction of
    // leaving.
    const Vec3 steepStart = steep.pointAt(0.02f) - Vec3{10, 0, 0};
    EXPECT_GT(flatStart.x, 4.0f * std::fabs(flatStart.y));
    EXPECT_GT(steepStart.y, 4.0f * std::fabs(steepStart.x));
    EXPECT_LT(steepStart.x, 0.0f);
}

TEST(SplineWalkerTest, ArrivesOnTimeThroughItsPathAndReportsOnce) {
    Engine engine;
    SceneObject& ball = engine.createObject("ball");
    auto& walker = ball.addComponent<SplineWalker>();
    walker.setPositionSmoothing(100.0f);
    int arrivals = 0;
    int arrivalFrame = 0;
    walker.follow(SplinePath(kPoints), 0.5f, [&] {
        ++arrivals;
        arrivalFrame = static_cast<int>(engine.time().frameCount());
    });
    // `follow` places the ball on the first point at once, before any frame has run.
    EXPECT_EQ(ball.transform().position(), kPoints.front());

    const SplinePath path(kPoints);
    for (int frame = 1; frame <= 12; ++frame) {
        runSixteenths(engine, 1);
        // The walk takes 8 frames, so only the first 7 are compared in flight; the 4 frames after
        // the arrival would expose a second report.
        if (frame < 8) {
            SCOPED_TRACE(frame);
            EXPECT_TRUE(walker.isWalking());
            expectNear(ball.transform().position(), path.pointAt(frame / 8.0f), 1e-4f);
        }
    }
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(arrivalFrame, 8);  // 8 frames of 1/16 s
    EXPECT_EQ(ball.transform().position(), kPoints.back());
    EXPECT_FALSE(walker.isWalking());
}

TEST(SplineWalkerTest, HoldsWhileTheGameIsPaused) {
    Engine engine;
    SceneObject& ball = engine.createObject("ball");
    auto& walker = ball.addComponent<SplineWalker>();
    bool arrived = false;
    walker.follow(SplinePath(kPoints), 0.25f, [&arrived] { arrived = true; });
    engine.time().setTimeScale(0.0f);
    // Ten frames are 0.625 s of real time, well over the 0.25 s walk. The 4 frames after the pause
    // are exactly 0.25 s, so the walk must resume with its whole time left.
    runSixteenths(engine, 10);
    EXPECT_FALSE(arrived);
    EXPECT_EQ(ball.transform().position(), kPoints.front());
    engine.time().setTimeScale(1.0f);
    runSixteenths(engine, 4);
    EXPECT_TRUE(arrived);
}

// A walk into the box of a cart that drives on: its path rides with the carrier.
TEST(SplineWalkerTest, ACarriedPathFollowsItsCarrierAsItMoves) {
    Engine engine;
    SceneObject& cart = engine.createObject("cart");
    SceneObject& curve = engine.createObject("curve", &cart);
    curve.transform().setLocalPosition({1, 0, 0});
    for (const Vec3& p : kPoints) {
        engine.createObject("point", &curve).transform().setLocalPosition(p);
    }
    SceneObject& ball = engine.createObject("ball");
    auto& walker = ball.addComponent<SplineWalker>();
    walker.setCarrier(&curve);
    bool arrived = false;
    // The points are in the carrier's local space, so the ball starts at the curve's own place,
    // (1, 0, 0).
    walker.follow(SplinePath::throughChildrenLocal(curve), 0.5f, [&arrived] { arrived = true; });
    expectNear(ball.transform().position(), Vec3{1, 0, 0}, 1e-5f);

    const SplinePath local(kPoints, Vec3{1, 0, 0});
    for (int frame = 1; frame <= 8; ++frame) {
        // The cart moves before the step, so the walker has to use the carrier's place of this
        // same frame. In frame 8 the cart is at x = 16 and the curve 1 further, which gives the 17
        // expected at the end.
        cart.transform().setPosition({static_cast<float>(frame) * 2.0f, 3, 0});
        runSixteenths(engine, 1);
        if (frame < 8) {
            SCOPED_TRACE(frame);
            expectNear(ball.transform().position(),
                       local.pointAt(frame / 8.0f) + Vec3{1 + frame * 2.0f, 3, 0}, 1e-4f);
        }
    }
    EXPECT_TRUE(arrived);
    // On the carrier's last point, where the carrier is now.
    expectNear(ball.transform().position(), kPoints.back() + Vec3{17, 3, 0}, 1e-5f);
}

TEST(SplineWalkerTest, ArrivalMayDestroyTheWalker) {
    Engine engine;
    SceneObject& ball = engine.createObject("ball");
    auto& walker = ball.addComponent<SplineWalker>();
    // The callback destroys the object that owns the walker calling it. The walk ends after 2
    // frames, and the other 2 show that the engine steps on without it; `ball` must not be used
    // after that.
    walker.follow(SplinePath(kPoints), 0.125f, [&engine, &ball] { engine.destroy(ball); });
    runSixteenths(engine, 4);
    EXPECT_EQ(engine.find("ball"), nullptr);
}

}  // namespace
