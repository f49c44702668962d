/*
 * Checks that a Transform keeps the Euler angles it was given, and that local and world placement
 * convert into each other through a parent.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"

using platform::Engine;
using platform::SceneObject;
using platform::Vec3;

namespace {

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, LocalEulerAnglesReadBackAsWritten) {
    Engine engine;
    SceneObject& page = engine.createObject("page");
    page.transform().setLocalEulerAngles({0, 90, 0});
    EXPECT_EQ(page.transform().localEulerAngles(), (Vec3{0, 90, 0}));
    EXPECT_EQ(page.transform().eulerAngles(), (Vec3{0, 90, 0}));
    // Must read back as -3, not as the equal angle 357.
    page.transform().setLocalEulerAngles({0, 180, -3});
    EXPECT_EQ(page.transform().localEulerAngles(), (Vec3{0, 180, -3}));
}

TEST(TransformTest, ChildPlacementFollowsAMovedTurnedAndScaledParent) {
    Engine engine;
    SceneObject& parent = engine.createObject("parent");
    parent.transform().setPosition({5, 0, 0});
    parent.transform().setLocalEulerAngles({0, 0, 90});
    parent.transform().setLocalScale({2, 2, 1});
    SceneObject& child = engine.createObject("child", &parent);
    child.transform().setLocalPosition({1, 0, 0});

    // The local (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0), then moved by (5, 0, 0).
    expectNear(child.transform().position(), {5, 2, 0});
    expectNear(child.transform().right(), {0, 1, 0});
    expectNear(child.transform().lossyScale(), {2, 2, 1});

    child.transform().setPosition({5, -4, 0});
    // The reverse path: minus the parent's position (0, -4, 0), turned back (-4, 0, 0), divided by
    // scale 2.
    expectNear(child.transform().localPosition(), {-2, 0, 0});
    expectNear(parent.transform().inverseTransformPoint({5, 2, 0}), {1, 0, 0});

    // World angles, so the parent's 90 degree turn has to be cancelled in the child.
    child.transform().setEulerAngles({0, 0, 0});
    expectNear(child.transform().right(), {1, 0, 0});
}

}  // namespace
