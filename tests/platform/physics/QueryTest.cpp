/*
 * Checks point queries, ray casts and bounds of colliders in scenes whose geometry can be worked
 * out by hand. Objects are often changed and queried with no step between, so the world must take
 * up added, moved, scaled, disabled and destroyed colliders before it answers. Layer masks are bit
 * sets, one bit per layer number. Shapes without a usable size or position must be skipped until
 * they become usable.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"

using platform::BoxCollider2D;
using platform::Collider2D;
using platform::EdgeCollider2D;
using platform::Layers;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

namespace {

class QueryTest : public testing_support::PhysicsTest {
protected:
    // Keeps the order of the query's answer, which the tests rely on. The default mask -1 has all
    // bits set and so selects every layer.
    std::vector<std::string> namesAt(Vec2 p, int mask = -1) {
        std::vector<std::string> names;
        for (Collider2D* c : world().collidersAt(p, mask)) {
            names.push_back(c->name());
        }
        return names;
    }
};

TEST_F(QueryTest, PointQueriesPutTheNearestToTheViewerFirstThenTheNewest) {
    box("Far", {0, 0, 1}, {2, 2});
    box("NearOld", {0.5f, 0, -1}, {2, 2}, true);  // triggers count too
    box("Middle", {0, 0.5f, 0}, {2, 2});
    box("NearNew", {0, 0, -1}, {2, 2});
    // At z = -5 this box and the next would come first if inactive objects or disabled colliders
    // counted.
    SceneObject& hidden = box("Hidden", {0, 0, -5}, {2, 2});
    hidden.setActive(false);
    box("Off", {0, 0, -5}, {2, 2}).getComponent<BoxCollider2D>()->setEnabled(false);

    // The two boxes at z = -1 tie and the later one wins; the rest follow by growing z.
    EXPECT_EQ(namesAt({0.1f, 0.1f}),
              (std::vector<std::string>{"NearNew", "NearOld", "Middle", "Far"}));
    EXPECT_EQ(world().colliderAt({0.1f, 0.1f})->name(), "NearNew");
    // NearOld starts at x = -0.5 and Middle at y = -0.5, so this point misses both.
    EXPECT_EQ(namesAt({-0.9f, -0.9f}), (std::vector<std::string>{"NearNew", "Far"}));
    EXPECT_TRUE(namesAt({3, 3}).empty());
}

TEST_F(QueryTest, PointQueryMaskSelectsLayers) {
    Layers::setName(3, "Pages");
    box("Sticker", {0, 0, -1}, {1, 1});
    box("Page", {0, 0, 0}, {1, 1}).setLayer(3);
    // The mask has only bit 3 set; its complement selects the other layers, and Sticker is on one
    // of them.
    EXPECT_EQ(namesAt({0, 0}, Layers::mask({"Pages"})), (std::vector<std::string>{"Page"}));
    EXPECT_EQ(namesAt({0, 0}, ~Layers::mask({"Pages"})), (std::vector<std::string>{"Sticker"}));
    EXPECT_EQ(namesAt({0, 0}, 0), (std::vector<std::string>{}));
}

struct RayCase {
    const char* name;
    Vec2 origin;
    Vec2 direction;
    float distance;
    int mask;         // over layers 4 ("Walls": the far wall) and 5 ("Ground": the near wall)
    // When this is empty, the two expected values below are not looked at.
    const char* hit;  // object hit, or "" for none
    float hitDistance;
    Vec2 point;
};

// QueryTest already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class RaycastTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, RayFindsTheFirstColliderOfTheMaskWithinItsDistance) {
    Layers::setName(4, "Walls");
    Layers::setName(5, "Ground");
    box("FarWall", {5, 0, 0}, {1, 4}).setLayer(4);   // x from 4.5 to 5.5
    box("NearWall", {3, 0, 0}, {1, 4}).setLayer(5);  // x from 2.5 to 3.5
    SceneObject& line = engine.createObject("Line");
    // Shares the near wall's layer, so a ground ray from x = -2 has both in its way and must
    // report this edge, the nearer one.
    line.setLayer(5);
    line.addComponent<EdgeCollider2D>(std::vector<Vec2>{{-1, -3}, {-1, 3}});  // x = -1

    const RayCase& c = GetParam();
    const auto hit = world().raycast(c.origin, c.direction, c.distance, c.mask);
    if (std::string(c.hit).empty()) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    // The checks below read through hit, so the test must stop here if it is empty.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->name(), c.hit);
    EXPECT_NEAR(hit->distance, c.hitDistance, 0.02f);
    EXPECT_NEAR(hit->point.x, c.point.x, 0.02f);
    EXPECT_NEAR(hit->point.y, c.point.y, 0.02f);
}

constexpr int kAll = -1;
// Layer n is bit n: 16 for layer 4 and 32 for layer 5.
constexpr int kWalls = 1 << 4;
constexpr int kGround = 1 << 5;
constexpr float kFar = platform::PhysicsWorld::kUnlimited;

INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastTest,
    ::testing::Values(
        RayCase{"FirstInTheWay", {0, 0}, {1, 0}, kFar, kAll, "NearWall", 2.5f, {2.5f, 0}},
        RayCase{"MaskSkipsTheNearOne", {0, 0}, {1, 0}, kFar, kWalls, "FarWall", 4.5f, {4.5f, 0}},
        RayCase{"UnnormalisedDirection", {0, 1}, {10, 0}, 1e6f, kWalls, "FarWall", 4.5f, {4.5f, 1}},
        RayCase{"TooShort", {0, 0}, {1, 0}, 2.4f, kAll, "", 0, {}},
        RayCase{"NothingThatWay", {0, 0}, {0, 1}, kFar, kAll, "", 0, {}},
        RayCase{"StartsInsideHitsAtOnce", {3, 1}, {1, 0}, kFar, kAll, "NearWall", 0, {3, 1}},
        RayCase{"StartsInsideButMasked", {3, 1}, {1, 0}, kFar, kWalls, "FarWall", 1.5f, {4.5f, 1}},
        RayCase{"ZeroLengthIsAPointQuery", {5, 0}, {0, 0}, 0, kAll, "FarWall", 0, {5, 0}},
        RayCase{"EdgeFromTheRight", {0, 0}, {-1, 0}, kFar, kAll, "Line", 1, {-1, 0}},
        RayCase{"EdgeFromTheLeft", {-2, 0}, {1, 0}, kFar, kGround, "Line", 1, {-1, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(QueryTest, QueriesSeeCollidersAddedMovedAndRemovedInTheSameFrame) {
    // Lets the world run first, so that the changes below fall into a world already in use. No
    // step follows in this test.
    steps(3);
    SceneObject& road = engine.createObject("Road");
    auto& edge = road.addComponent<EdgeCollider2D>(std::vector<Vec2>{{0, -1}, {0, 1}});
    const auto hit = world().raycast({-2, 0}, {1, 0}, 5.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.get(), &edge);
    // Removes just the collider; Road stays, and the same ray must find nothing straight away.
    engine.destroyImmediate(edge);
    EXPECT_FALSE(world().raycast({-2, 0}, {1, 0}, 5.0f).has_value());

    SceneObject& temp = box("Temp", {10, 10, 0}, {1, 1});
    EXPECT_EQ(world().colliderAt({10, 10}), temp.getComponent<BoxCollider2D>());
    temp.transform().setPosition({20, 10, 0});
    EXPECT_EQ(world().colliderAt({10, 10}), nullptr);
    EXPECT_EQ(world().colliderAt({20, 10}), temp.getComponent<BoxCollider2D>());
    // The unit box now spans x from 18 to 22, so 21.5 is inside; before, it ended at 20.5.
    temp.transform().setLocalScale({4, 1, 1});
    EXPECT_EQ(world().colliderAt({21.5f, 10}), temp.getComponent<BoxCollider2D>());

    SceneObject& mover = body("Mover", {0, 5, 0});
    auto& circle = mover.addComponent<platform::CircleCollider2D>(0.5f);
    // 5.4 lies within radius 0.5 of the centre at y = 5. After the move, both the collider's own
    // test and the world query must use the new place.
    EXPECT_TRUE(circle.contains({0, 5.4f}));
    mover.transform().setPosition({3, 5, 0});
    EXPECT_FALSE(circle.contains({0, 5.4f}));
    EXPECT_EQ(world().colliderAt({3, 5.4f}), &circle);
}

TEST_F(QueryTest, ChildCollidersFollowTheirBodyAndTheirOwnPlacement) {
    world().setGravity({0, 0});
    SceneObject& hero = body("Hero", {0, 0, 0});
    SceneObject& face = engine.createObject("Face", &hero);
    face.transform().setLocalPosition({2, 0, 0});
    // The face has no body of its own, so its collider attaches to the one on its parent.
    auto& faceBox = face.addComponent<BoxCollider2D>(Vec2{1, 1});
    EXPECT_EQ(faceBox.attachedBody(), hero.getComponent<platform::PhysicsBody>());

    hero.transform().setLocalEulerAngles({0, 0, 90});  // the face swings to (0, 2)
    EXPECT_EQ(world().colliderAt({0, 2}), &faceBox);
    face.transform().setLocalPosition({3, 0, 0});  // moved within the body: now (0, 3)
    EXPECT_EQ(world().colliderAt({0, 3}), &faceBox);
    // The box now spans y from 2.5 to 3.5.
    EXPECT_EQ(world().colliderAt({0, 2}), nullptr);
    const platform::Bounds2D b = faceBox.bounds();
    EXPECT_NEAR(b.center().x, 0.0f, 1e-4f);
    EXPECT_NEAR(b.center().y, 3.0f, 1e-4f);
    // A quarter turn leaves the sides of a unit square along the axes, so the width stays 1.
    EXPECT_NEAR(b.size().x, 1.0f, 1e-4f);
}

TEST_F(QueryTest, BoundsFollowScaleOffsetAndShape) {
    SceneObject& o = engine.createObject("Thing");
    o.transform().setPosition({1, 2, 0});
    o.transform().setLocalScale({2, 3, 1});
    auto& boxCollider = o.addComponent<BoxCollider2D>(Vec2{1, 1});
    // The offset is in local units and grows with the scale: 0.5 becomes 1 in the world.
    boxCollider.setOffset({0.5f, 0});
    auto& circle = o.addComponent<platform::CircleCollider2D>(0.5f);
    const auto bb = boxCollider.bounds();
    EXPECT_NEAR(bb.min.x, 1.0f, 1e-5f);  // centre 1 + 0.5 * 2, half width 1
    EXPECT_NEAR(bb.max.x, 3.0f, 1e-5f);
    EXPECT_NEAR(bb.size().y, 3.0f, 1e-5f);
    // A circle stays round, so one scale has to be chosen: diameter 1 times 3, not times 2.
    EXPECT_NEAR(circle.bounds().size().x, 3.0f, 1e-5f);  // the larger scale counts
    boxCollider.setEnabled(false);
    // A disabled collider still reports its bounds: width 1 times scale 2.
    EXPECT_NEAR(boxCollider.bounds().size().x, 2.0f, 1e-5f);
}

TEST_F(QueryTest, ConcavePolygonIsHollowWhereItsOutlineIs) {
    // A U: two arms joined at the bottom; the gap between the arms is outside.
    SceneObject& cup = engine.createObject("Cup");
    cup.addComponent<platform::PolygonCollider2D>(
        std::vector<Vec2>{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
    // The left arm, the right arm and the base in turn. The last point, in the gap, lies inside
    // the convex hull, so a collider built from the hull would hold it.
    EXPECT_NE(world().colliderAt({0.5f, 2.5f}), nullptr);
    EXPECT_NE(world().colliderAt({2.5f, 2.5f}), nullptr);
    EXPECT_NE(world().colliderAt({1.5f, 0.5f}), nullptr);
    EXPECT_EQ(world().colliderAt({1.5f, 2.0f}), nullptr);
}

TEST_F(QueryTest, DegenerateShapesAreLeftOutWithoutHarm) {
    // Box2D asserts (and so aborts) on shapes like these; they must never reach it.
    SceneObject& o = body("Odd", {0, 0, 0});
    // Four ways to be unusable: no width, no radius, points no more than 0.001 apart, and corners
    // on one line.
    o.addComponent<BoxCollider2D>(Vec2{0, 1});
    o.addComponent<platform::CircleCollider2D>(0.0f);
    o.addComponent<EdgeCollider2D>(std::vector<Vec2>{{1, 1}, {1, 1}, {1.001f, 1}});
    o.addComponent<platform::PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}});
    SceneObject& flat = box("Flat", {3, 0, 0}, {1, 1});
    // The collider's own size is sound here; the object's zero scale is what flattens it.
    flat.transform().setLocalScale({0, 1, 1});
    SceneObject& nan = box("Nan", {0, 0, 0}, {1, 1});
    // A position that is not a number must not upset the steps and queries that follow.
    nan.transform().setPosition({std::nanf(""), 0, 0});
    steps(5);
    EXPECT_EQ(world().colliderAt({0, 0}), nullptr);
    EXPECT_EQ(world().colliderAt({3, 0}), nullptr);
    EXPECT_FALSE(world().raycast({-5, 1}, {1, 0}).has_value());
    flat.transform().setLocalScale({1, 1, 1});  // and a shape that becomes sound is used again
    EXPECT_EQ(world().colliderAt({3, 0}), flat.getComponent<BoxCollider2D>());
    // Only the position was unusable, so a valid one brings the same collider back.
    nan.transform().setPosition({-3, 0, 0});
    EXPECT_EQ(world().colliderAt({-3, 0}), nan.getComponent<BoxCollider2D>());
}

}  // namespace
