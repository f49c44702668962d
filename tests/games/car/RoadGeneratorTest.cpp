/*
 * Checks how a road grows from offered points, how it becomes a two-edged ribbon mesh, and how
 * joining, undashing, looping and clearing change it. Offered points become control points of an
 * interpolator, these give centre points about 0.3 apart, and each centre point gives a pair of
 * mesh vertices. Tests either feed AddPoint, which updates the road as it goes, or add control
 * points directly and must then call UpdateRoad themselves. Several tests compare a road changed
 * in steps with one rebuilt from the same control points, so both ways have to give identical
 * results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "games/car/BezierControlPointInterpolator.h"
#include "games/car/BezierCurve.h"
#include "games/car/RoadGenerator2.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

using car::RoadGenerator2;
using platform::Vec3;

namespace {

// Gives each test its own engine, which the roads are created in. The references handed out by
// road and rebuiltLike point into that engine's objects, so they must not be kept beyond the test.
class RoadGeneratorTest : public ::testing::Test {
protected:
    // A road of its own on a fresh object, as the scene makes them.
    RoadGenerator2& road(int smoothing = 0) {
        platform::SceneObject& o = engine.createObject("Road");
        o.addComponent<platform::MeshRenderer>();
        auto& r = o.addComponent<RoadGenerator2>();
        r.roadSmoothhingSteps = smoothing;
        return r;
    }
    // A road built in one go from the other road's control points.
    RoadGenerator2& rebuiltLike(const RoadGenerator2& original) {
        RoadGenerator2& fresh = road(original.roadSmoothhingSteps);
        for (const Vec3& p : original.interpolator().controlPoints()) {
            fresh.interpolator().AddControlPoint(p);
        }
        // The dash boundary and the loop flag shape the mesh, so both are copied before UpdateRoad
        // builds it. Set afterwards, they would leave this mesh split or closed differently from
        // the original's.
        fresh.nonDashedPoints = original.nonDashedPoints;
        fresh.loops = original.loops;
        fresh.UpdateRoad(true);
        return fresh;
    }
    static void expectSameMesh(const RoadGenerator2& a, const RoadGenerator2& b) {
        // The comparison is exact, without a tolerance, so both roads must go through the same
        // arithmetic. A failed ASSERT leaves only this helper and the calling test runs on; here
        // it also keeps a null mesh from being dereferenced below.
        ASSERT_EQ(a.finalPoints(), b.finalPoints());
        ASSERT_TRUE(a.mesh() && b.mesh());
        EXPECT_EQ(a.mesh()->vertices, b.mesh()->vertices);
        EXPECT_EQ(a.mesh()->uvs, b.mesh()->uvs);
        EXPECT_EQ(a.mesh()->triangles(0), b.mesh()->triangles(0));
        EXPECT_EQ(a.mesh()->triangles(1), b.mesh()->triangles(1));
    }
    // A wandering finger, the same for a seed: smooth turns, one step a frame.
    static std::vector<Vec3> wander(std::uint64_t seed, int steps, float stepLength = 0.12f) {
        platform::Random random(seed);
        std::vector<Vec3> path{{0, 0, 0}};
        float heading = 0.0f;
        float turn = 0.0f;
        for (int i = 0; i < steps; ++i) {
            // Turning by at most 0.12 radians per step of 0.12 units keeps the default path's
            // bends at a radius of about one unit or more. Sharper turns could make the road
            // ignore points as doubling back.
            turn = std::clamp(turn + random.range(-0.05f, 0.05f), -0.12f, 0.12f);
            heading += turn;
            const Vec3 last = path.back();
            path.push_back({last.x + std::cos(heading) * stepLength,
                            last.y + std::sin(heading) * stepLength, 0});
        }
        return path;
    }

    platform::Engine engine;
};

TEST_F(RoadGeneratorTest, TheEdgeCasesOfGrowingARoad) {
    // The counts are what the road holds after all offered points went through AddPoint in order.
    // Centre points follow from the length: from 0 to 1.4 they lie at 0.3, 0.6, 0.9 and 1.2, which
    // makes four, while reaching 1.6 adds a fifth at 1.5.
    struct Case {
        const char* what;
        std::vector<Vec3> offered;
        int controlPoints;
        int centrePoints;
    };
    // The 1.5 limit is measured from the control point before the end, not from the end itself. In
    // the two doubling-back cases that point is (4, 0): (5.6, 1.0) is about 1.89 away and is
    // dropped, while (4.6, 0.3) is about 0.67 away and pulls the end back, shortening the road
    // from 19 to 15 centre points.
    const Case cases[] = {
        {"one control point: no centre points", {{0, 0, 0}}, 1, 0},
        {"two points 0.3 apart: none", {{0, 0, 0}, {0.3f, 0, 0}}, 2, 0},
        {"two points 0.9 apart: two", {{0, 0, 0}, {0.9f, 0, 0}}, 2, 2},
        {"within 1.5 of the point before: the end follows",
         {{0, 0, 0}, {1, 0, 0}, {1.4f, 0, 0}},
         2,
         4},
        {"beyond 1.5: a new control point", {{0, 0, 0}, {1, 0, 0}, {1.6f, 0, 0}}, 3, 5},
        {"doubling back far from the point before: ignored",
         {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}, {5.6f, 1.0f, 0}},
         4,
         19},
        {"doubling back near it: the end follows back",
         {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}, {4.6f, 0.3f, 0}},
         4,
         15},
    };
    for (const Case& c : cases) {
        RoadGenerator2& r = road();
        for (const Vec3& p : c.offered) {
            r.AddPoint(p);
        }
        EXPECT_EQ(static_cast<int>(r.interpolator().controlPointCount()), c.controlPoints)
            << c.what;
        EXPECT_EQ(r.PointCount(), c.centrePoints) << c.what;
        // A ribbon needs two vertex pairs to span a segment, so below two centre points there is
        // no mesh at all.
        EXPECT_EQ(r.mesh() != nullptr, c.centrePoints >= 2) << c.what;
    }

    // Neither end of a straight pair is among its samples, which are one spacing apart.
    RoadGenerator2& pair = road();
    pair.AddPoint({0, 0, 0});
    pair.AddPoint({0.9f, 0, 0});
    ASSERT_EQ(pair.PointCount(), 2);
    EXPECT_NEAR(pair.finalPoints()[0].x, 0.3f, 1e-5f);
    EXPECT_NEAR(pair.finalPoints()[1].x, 0.6f, 1e-5f);
}

TEST_F(RoadGeneratorTest, AddPointSaysWhetherItStartedAControlPoint) {
    RoadGenerator2& r = road();
    EXPECT_TRUE(r.AddPoint({0, 0, 0}));
    EXPECT_TRUE(r.AddPoint({0.1f, 0, 0})) << "the second point always starts one";
    // The end moves from 0.1 to 1.2 because that is still within 1.5 of the first point. The next
    // offer, 1.8, is beyond that limit, so 1.2 becomes fixed as the second-last control point.
    EXPECT_FALSE(r.AddPoint({1.2f, 0, 0}));
    EXPECT_EQ(r.lastInterpolatorPoint(), Vec3(1.2f, 0, 0));
    EXPECT_TRUE(r.AddPoint({1.8f, 0, 0}));
    EXPECT_EQ(r.secondLastInterpolatorPoint(), Vec3(1.2f, 0, 0));
}

TEST_F(RoadGeneratorTest, SamplesLieOneSpacingApartAlongTheCurve) {
    RoadGenerator2& r = road();
    for (const Vec3& p : wander(3, 300)) {
        r.AddPoint(p);
    }
    // The finger covers 300 steps of 0.12, or 36 units, which is at most about 120 spacings. The
    // lower bound leaves room for the curve cutting corners and makes sure the loop below checks a
    // long road.
    ASSERT_GT(r.PointCount(), 80);
    for (int i = 1; i < r.PointCount(); ++i) {
        const float gap = Vec3::distance(r.finalPoints()[static_cast<std::size_t>(i)],
                                         r.finalPoints()[static_cast<std::size_t>(i - 1)]);
        EXPECT_NEAR(gap, 0.3f, 0.003f) << "between centre points " << i - 1 << " and " << i;
    }
    // A straight cubic samples evenly too, from the given start.
    std::vector<Vec3> samples;
    // Evenly spaced control points make x equal to 3t, so the expected positions are known
    // exactly. The start itself is not emitted: sample 0 lies at 0.5, hence the i + 1 below.
    car::BezierCurve({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0})
        .pointsOnCurve({0, 0, 0}, 0.5f, samples);
    ASSERT_GE(samples.size(), 5u);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_NEAR(samples[i].x, 0.5f * static_cast<float>(i + 1), 0.002f) << i;
    }
}

TEST_F(RoadGeneratorTest, TheRibbonHasARightAndALeftEdgeAndRepeatsItsTexture) {
    RoadGenerator2& r = road();
    r.AddPoint({0, 0, 0});
    r.AddPoint({3, 0, 0});  // along +x: right is -y
    ASSERT_EQ(r.PointCount(), 9);
    const platform::Mesh& mesh = *r.mesh();
    ASSERT_EQ(mesh.vertices.size(), 18u);
    // Vertices come in pairs per centre point, the right edge at the even index and the left at
    // the odd one, each 0.6 from the centre line.
    for (std::size_t k = 0; k < 9; ++k) {
        EXPECT_NEAR(mesh.vertices[2 * k].y, -0.6f, 1e-5f);
        EXPECT_NEAR(mesh.vertices[2 * k + 1].y, 0.6f, 1e-5f);
    }
    // The pattern covers two vertex pairs, u changing between 0 and 1 from pair to pair and v
    // telling right from left.
    const platform::Vec2 uvs[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (std::size_t i = 0; i < mesh.uvs.size(); ++i) {
        EXPECT_EQ(mesh.uvs[i], uvs[i % 4]) << i;
    }
    EXPECT_EQ(mesh.triangles(0).size(), 48u) << "eight pairs of triangles, all solid";
    EXPECT_TRUE(mesh.triangles(1).empty());
    EXPECT_EQ(std::vector<int>(mesh.triangles(0).begin(), mesh.triangles(0).begin() + 6),
              (std::vector<int>{0, 1, 2, 2, 1, 3}));
}

TEST_F(RoadGeneratorTest, ABuiltUpRoadEqualsOneBuiltInOneGo) {
    // The piece lies far from the origin, so joining it also exercises the change from its local
    // coordinates to world ones. Both rounds below join the same piece.
    RoadGenerator2& piece = road();
    piece.object().transform().setPosition({30, 30, 0});
    for (const Vec3& p : {Vec3{-1.5f, 0, 0}, Vec3{0, 0.5f, 0}, Vec3{1.5f, 0, 0}}) {
        piece.interpolator().AddControlPoint(p);
    }
    piece.UpdateRoad(true);
    // One round runs without smoothing and one with three steps, because smoothing also moves edge
    // vertices that lie near a growing end.
    for (const auto& [smoothing, seed] : {std::pair{0, 1u}, std::pair{3, 2u}}) {
        RoadGenerator2& drawn = road(smoothing);
        int offered = 0;
        for (const Vec3& p : wander(seed, 900)) {
            drawn.AddPoint(p);
            // Comparing at 300, 600 and 900 points catches a drift while the road still grows, not
            // just at its end. The 900 steps cover about 108 units, or some 360 spacings.
            if (++offered % 300 == 0) {
                expectSameMesh(drawn, rebuiltLike(drawn));
            }
        }
        ASSERT_GT(drawn.PointCount(), 300) << "a road as long as the benchmark's";
        // A piece joined on, dashed, partly traced; then the road closed into a loop.
        drawn.ConnectWithRoad(piece, std::nullopt, true, 2);
        expectSameMesh(drawn, rebuiltLike(drawn));
        drawn.UndashRoadTillPoint(piece.WorldPoints()[3]);
        expectSameMesh(drawn, rebuiltLike(drawn));
        drawn.CloseLoop();
        expectSameMesh(drawn, rebuiltLike(drawn));
    }
}

TEST_F(RoadGeneratorTest, ClosingALoopJoinsTheLastSegmentToTheFirstPair) {
    RoadGenerator2& r = road();
    for (const Vec3& p : wander(5, 200)) {
        r.AddPoint(p);
    }
    const std::size_t pairs = static_cast<std::size_t>(r.PointCount());
    r.CloseLoop();
    const platform::Mesh& mesh = *r.mesh();
    // Closing adds one more vertex pair that repeats the first pair's positions, without adding a
    // centre point. With 100 centre points there are 202 vertices, k is 198, and the closing quad
    // uses 198 to 201, where 200 and 201 lie on vertices 0 and 1.
    ASSERT_EQ(mesh.vertices.size(), pairs * 2 + 2);
    EXPECT_EQ(mesh.vertices[pairs * 2], mesh.vertices[0]);
    EXPECT_EQ(mesh.vertices[pairs * 2 + 1], mesh.vertices[1]);
    const std::vector<int>& t = mesh.triangles(0);
    const int k = static_cast<int>(pairs * 2 - 2);
    EXPECT_EQ(std::vector<int>(t.end() - 6, t.end()),
              (std::vector<int>{k, k + 1, k + 2, k + 2, k + 1, k + 3}));
    // Clear leaves the road without a mesh, so the mesh and triangle references taken above must
    // not be used from here on.
    r.Clear();
    EXPECT_FALSE(r.loops);
    EXPECT_EQ(r.PointCount(), 0);
    EXPECT_EQ(r.mesh(), nullptr);
}

TEST_F(RoadGeneratorTest, SmoothingEasesOnlyTheInnerEdgeOfABend) {
    // A left turn of a right angle: the left edge is inside.
    const std::vector<Vec3> corner{
        {0, 0, 0}, {1.5f, 0, 0}, {3.0f, 0, 0}, {3.1f, 1.5f, 0}, {3.1f, 3.0f, 0}};
    RoadGenerator2& plain = road(0);
    RoadGenerator2& smooth = road(3);
    for (RoadGenerator2* r : {&plain, &smooth}) {
        for (const Vec3& p : corner) {
            r->interpolator().AddControlPoint(p);
        }
        r->UpdateRoad(false);
    }
    const auto& a = plain.mesh()->vertices;
    const auto& b = smooth.mesh()->vertices;
    // Smoothing may move vertices but not add or remove them, which is what lets the loop compare
    // the two meshes index by index.
    ASSERT_EQ(a.size(), b.size());
    int leftMoved = 0;
    int rightMoved = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Vec3::distance(a[i], b[i]) > 1e-4f) {
            (i % 2 == 1 ? leftMoved : rightMoved) += 1;
        }
    }
    EXPECT_GT(leftMoved, 0) << "the inner edge is eased";
    EXPECT_EQ(rightMoved, 0) << "the outer edge stays";
}

TEST_F(RoadGeneratorTest, UndashingTurnsEverythingUpToTheFingerSolidAtOnce) {
    RoadGenerator2& r = road();
    r.AddPoint({0, 0, 0});
    r.AddPoint({1.2f, 0, 0});
    const int solid = r.PointCount();
    // These points bypass AddPoint, and UpdateRoad(true) then lengthens the road without raising
    // the number of driveable points, so the new part is dashed.
    for (const Vec3& p : {Vec3{2.5f, 0, 0}, Vec3{4, 0, 0}, Vec3{5.5f, 0, 0}}) {
        r.interpolator().AddControlPoint(p);
    }
    r.UpdateRoad(true);
    ASSERT_TRUE(r.IsDashedInTheEnd());
    EXPECT_EQ(r.DriveablePoints(), solid);
    // The solid part includes the segment leading from the last driveable pair to the first dashed
    // one, so n driveable points give n quads of six indices. A wholly solid road has one quad
    // fewer than it has points.
    EXPECT_EQ(r.mesh()->triangles(0).size(), static_cast<std::size_t>(solid) * 6);
    // The finger far along the dashed part: everything up to it goes solid, gaps and all.
    r.UndashRoadTillPoint({4.2f, 0.3f, 0});
    const int reached = r.DriveablePoints();
    // The finger is 0.3 off the centre line, so the match is to a nearby centre point, allowed to
    // be two spacings away. From 1.2 to 4.2 there are about ten spacings, well over the five
    // demanded next.
    EXPECT_NEAR(r.finalPoints()[static_cast<std::size_t>(reached - 1)].x, 4.2f, 0.6f);
    EXPECT_GT(reached, solid + 5);
    EXPECT_TRUE(r.IsDashedInTheEnd());
    r.UndashRoadTillPoint(r.finalPoints().back());
    EXPECT_FALSE(r.IsDashedInTheEnd());
}

TEST_F(RoadGeneratorTest, JoiningARoadTakesItsPathFromTheNearerEndAndShowsItDashed) {
    RoadGenerator2& piece = road();
    piece.object().transform().setPosition({10, 0, 0});
    piece.object().transform().setEulerAngles({0, 0, 90});  // its path runs up the screen
    // Turned by 90 degrees and moved to x = 10, these become (10, -1.5), (9.6, 0) and (10, 1.5) in
    // the world.
    for (const Vec3& p : {Vec3{-1.5f, 0, 0}, Vec3{0, 0.4f, 0}, Vec3{1.5f, 0, 0}}) {
        piece.interpolator().AddControlPoint(p);
    }
    piece.UpdateRoad(true);
    const std::vector<Vec3> entries = piece.WorldEntryPoints();
    ASSERT_EQ(entries.size(), 2u);

    RoadGenerator2& drawn = road();
    for (const Vec3& p : {Vec3{0, 3, 0}, Vec3{3, 3, 0}, Vec3{6, 3, 0}, Vec3{8, 3, 0}}) {
        drawn.AddPoint(p);
    }
    const int solidBefore = drawn.DriveablePoints();
    const std::size_t before = drawn.interpolator().controlPointCount();
    // Coming from above, nearer the piece's far end: its path is taken reversed.
    drawn.ConnectWithRoad(piece, Vec3{10, 1.6f, 0}, true, 2);
    const auto& points = drawn.interpolator().controlPoints();
    // The last argument of the join drops two of the drawn control points. Then come the piece's
    // three and one extra beyond its exit, so four points become 4 - 2 + 3 + 1 = 6.
    ASSERT_EQ(points.size(), before - 2 + 3 + 1);
    const std::vector<Vec3> path = piece.PathForEntryPoint({10, 1.6f, 0});
    EXPECT_NEAR(path.front().y, 1.5f, 1e-4f) << "the path starts at the nearer end";
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_EQ(points[before - 2 + i], path[i]);
    }
    // The extra point continues the direction of the path's last leg for 0.1 units. Here the leg
    // runs from (9.6, 0) to (10, -1.5), which puts the point near (10.03, -1.60).
    const Vec3 exit = (path[2] - path[1]).normalized();
    EXPECT_NEAR(Vec3::distance(points.back(), path.back() + exit * 0.1f), 0.0f, 1e-5f);
    EXPECT_EQ(drawn.DriveablePoints(), solidBefore) << "the joined part is dashed";
    EXPECT_TRUE(drawn.IsDashedInTheEnd());
}

TEST_F(RoadGeneratorTest, AChainThatShrinksFarKeepsItsCentrePoints) {
    RoadGenerator2& r = road();
    for (const Vec3& p : wander(9, 200)) {
        r.AddPoint(p);
    }
    // This has to be a copy, since the road's own list is compared with it after the update.
    const std::vector<Vec3> kept = r.finalPoints();
    // One control point remains, too few to give any centre points, yet the update must keep the
    // old ones rather than empty the road.
    r.interpolator().RemoveLastControlPoints(r.interpolator().controlPointCount() - 1);
    // Clearing the log first ties the message to the update that follows. The number in it is 20
    // minus the kept count, so 70 kept points would log -50.
    platform::Log::clear();
    r.UpdateRoad(false);
    EXPECT_EQ(r.finalPoints(), kept);
    EXPECT_TRUE(platform::Log::contains(platform::LogLevel::Info,
                                        "Not updating final points. LastPointCount:" +
                                            std::to_string(-(static_cast<int>(kept.size()) - 20))));
}

}  // namespace
