/*
 * Checks how a body's motion, mass, constraints, type and enabled state behave in a running
 * engine. Tests build objects through the fixture, set state on the body, let time pass and
 * compare the result with numbers worked out by hand. Time passes in two ways: steps(n) advances
 * the world by n fixed steps of 0.02 s, while engine.step(seconds) sends frame time through the
 * time scale and lets the engine decide how many fixed steps fit.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using platform::BodyConstraints;
using platform::BodyType;
using platform::CircleCollider2D;
using platform::ForceMode;
using platform::PhysicsBody;
using platform::SceneObject;
using platform::Vec2;

namespace {

class BodyTest : public testing_support::PhysicsTest {
protected:
    // The object from body() already has its PhysicsBody, so only the circle is added. The tests
    // rely on the default type being dynamic, and the returned reference lives no longer than the
    // object.
    PhysicsBody& ball(Vec2 at, float radius = 0.5f) {
        SceneObject& o = body("Ball", {at.x, at.y, 0});
        o.addComponent<CircleCollider2D>(radius);
        return *o.getComponent<PhysicsBody>();
    }
};

// Frames go in through engine.step() because the scale acts on frame time: 30 frames times 0 is no
// game time, so no fixed step runs. Hence the exact comparisons; a single step would already add
// about 0.2 to the fall speed.
TEST_F(BodyTest, TimeScaleZeroFreezesTheWorldAndOneLetsItGoOn) {
    PhysicsBody& b = ball({0, 10});
    b.setVelocity({1, 0});
    steps(10);
    const Vec2 before = b.position();
    const Vec2 speed = b.velocity();
    engine.time().setTimeScale(0.0f);
    for (int i = 0; i < 30; ++i) {
        engine.step(1.0f / 60.0f);
    }
    EXPECT_EQ(b.position(), before);
    EXPECT_EQ(b.velocity(), speed);
    EXPECT_EQ(b.transform().position().xy(), before);

    engine.time().setTimeScale(1.0f);
    steps(5);
    EXPECT_LT(b.position().y, before.y);
    EXPECT_GT(b.position().x, before.x);
}

TEST_F(BodyTest, FixedStepsFollowGameTimeAndTheStepCap) {
    world().setGravity({0, 0});
    PhysicsBody& b = ball({0, 0});
    b.setVelocity({1, 0});
    engine.time().setTimeScale(15.0f);
    engine.step(1.0f / 60.0f);  // 0.25 s of game time: 12 steps of 0.02 s (0.24 s)
    EXPECT_NEAR(b.position().x, 0.24f, 1e-4f);
    engine.time().setTimeScale(1.0f);
    engine.step(0.1f);  // 0.1 s, plus the 0.01 s left over: 5 steps
    EXPECT_NEAR(b.position().x, 0.34f, 1e-4f);
}

// Notes the frame time its physics ticks see.
class StepClock : public platform::Component {
public:
    std::vector<float> seen;

protected:
    void onPhysicsTick() override { seen.push_back(engine().time().deltaTime()); }
};

// The first frame of 1/60 s is shorter than 0.02 s, so it runs no physics tick and its time is
// carried over. Without that carry the second frame's 0.25 s would hold 12 steps, not 13.
TEST_F(BodyTest, FrameTimeInsideAPhysicsTickIsTheFixedStep) {
    auto& clock = engine.createObject("Clock").addComponent<StepClock>();
    engine.step(1.0f / 60.0f);  // starts it
    engine.time().setTimeScale(15.0f);
    engine.step(1.0f / 60.0f);
    ASSERT_EQ(clock.seen.size(), 13u);  // 1/60 s left from the first frame + 0.25 s: 13 steps
    for (float dt : clock.seen) {
        EXPECT_FLOAT_EQ(dt, 0.02f);
    }
    EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.25f);  // outside the ticks: the frame's
}

// One row of the push table. An impulse changes velocity by push / mass at once, a force by push *
// 0.02 / mass over one step: (200, 0) on mass 4 gives 200 * 0.02 / 4 = 1.
struct PushCase {
    const char* name;
    ForceMode mode;
    float mass;
    Vec2 push;
    Vec2 velocityAfterOneStep;
};

class PushTest : public BodyTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushTest, ForcesAndImpulsesChangeVelocityByMass) {
    world().setGravity({0, 0});
    PhysicsBody& b = ball({0, 0});
    b.setMass(GetParam().mass);
    b.addForce(GetParam().push, GetParam().mode);
    steps(1);
    EXPECT_NEAR(b.velocity().x, GetParam().velocityAfterOneStep.x, 1e-4f);
    EXPECT_NEAR(b.velocity().y, GetParam().velocityAfterOneStep.y, 1e-4f);
    steps(1);  // a force lasts one step; an impulse happened once
    EXPECT_NEAR(b.velocity().x, GetParam().velocityAfterOneStep.x, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Pushes, PushTest,
    ::testing::Values(PushCase{"ImpulseMass1", ForceMode::Impulse, 1, {3, 2}, {3, 2}},
                      PushCase{"ImpulseMass2", ForceMode::Impulse, 2, {3, 2}, {1.5f, 1}},
                      // (170, 650) newtons for 0.02 s on 1 kg
                      PushCase{"ForceOneStep", ForceMode::Force, 1, {170, 650}, {3.4f, 13}},
                      PushCase{"ForceMass4", ForceMode::Force, 4, {200, 0}, {1, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(BodyTest, GravityScaleScalesTheFall) {
    PhysicsBody& light = ball({0, 100});
    SceneObject& heavyObject = body("Heavy", {5, 100, 0});
    heavyObject.addComponent<CircleCollider2D>(0.5f);
    PhysicsBody& heavy = *heavyObject.getComponent<PhysicsBody>();
    heavy.setGravityScale(3.0f);
    steps(10);
    EXPECT_NEAR(light.velocity().y, -9.81f * 0.2f, 1e-3f);
    EXPECT_NEAR(heavy.velocity().y, -3.0f * 9.81f * 0.2f, 1e-3f);
}

// First only x is free: 2 * 0.2 s = 0.4, while y and rotation stay exactly 0 despite the speeds
// set. Then all is free: y gains 1 * 0.2 and rotation 90 * 0.2 = 18 degrees. With the saved flags
// back, the body must hold those values, not return to 0.
TEST_F(BodyTest, ConstraintsCanBeSavedRemovedAndRestored) {
    world().setGravity({0, 0});
    PhysicsBody& b = ball({0, 0});
    b.setConstraints(BodyConstraints::kFreezeRotation | BodyConstraints::kFreezePositionY);
    b.setVelocity({2, 3});
    b.setAngularVelocity(90);
    steps(10);
    EXPECT_NEAR(b.position().x, 0.4f, 1e-4f);
    EXPECT_EQ(b.position().y, 0.0f);
    EXPECT_EQ(b.rotation(), 0.0f);

    const unsigned saved = b.constraints();
    b.setConstraints(BodyConstraints::kNone);
    b.setVelocity({0, 1});
    b.setAngularVelocity(90);
    steps(10);
    EXPECT_NEAR(b.position().y, 0.2f, 1e-4f);
    EXPECT_NEAR(b.rotation(), 18.0f, 0.1f);
    EXPECT_NEAR(b.transform().localEulerAngles().z, 18.0f, 0.1f);

    b.setConstraints(saved);
    b.setVelocity({0, 1});
    steps(10);
    EXPECT_NEAR(b.position().y, 0.2f, 1e-4f);
    EXPECT_NEAR(b.rotation(), 18.0f, 0.1f);
}

TEST_F(BodyTest, WritingTheTransformMovesTheBodyAndItsContacts) {
    SceneObject& ground = box("Ground", {0, 0, 0}, {4, 1});
    PhysicsBody& b = ball({0, 1});
    steps(20);
    ASSERT_NEAR(b.position().y, 1.0f, 0.03f);
    b.transform().setPosition({10, 20, 3});
    EXPECT_EQ(world().colliderAt({10, 20}), b.object().getComponent<CircleCollider2D>());
    steps(1);
    EXPECT_NEAR(b.position().x, 10.0f, 1e-4f);
    EXPECT_LT(b.position().y, 20.0f);             // falls from there
    EXPECT_EQ(b.transform().position().z, 3.0f);  // depth is kept
    ground.transform().setPosition({10, 18, 0});  // a fixed collider moved under it
    // The ground's top is now at 18.5 and the ball's radius is 0.5, which gives 19. Falling one
    // unit takes about 0.45 s, well inside the 1.2 s of 60 steps.
    steps(60);
    EXPECT_NEAR(b.position().y, 19.0f, 0.03f);
}

TEST_F(BodyTest, BodyTypeSwitchesAtRunTime) {
    PhysicsBody& b = ball({0, 0});
    b.setBodyType(BodyType::Kinematic);
    b.setVelocity({1, 0});
    steps(10);  // no gravity on a kinematic body
    EXPECT_NEAR(b.position().x, 0.2f, 1e-4f);
    EXPECT_NEAR(b.position().y, 0.0f, 1e-6f);
    b.setBodyType(BodyType::Static);
    steps(10);
    EXPECT_NEAR(b.position().x, 0.2f, 1e-4f);
    // Dynamic again, it has to fall about 0.2 in ten steps and still have the mass of 1 it had
    // before the switches.
    b.setBodyType(BodyType::Dynamic);
    steps(10);
    EXPECT_LT(b.position().y, -0.1f);
    EXPECT_NEAR(b.mass(), 1.0f, 1e-6f);
}

TEST_F(BodyTest, SleepingCanBeSwitchedOff) {
    box("Ground", {0, 0, 0}, {10, 1});
    PhysicsBody& sleeper = ball({-2, 1});
    PhysicsBody& wakeful = ball({2, 1});
    wakeful.setSleepingAllowed(false);
    // Four seconds is far longer than the short rest after which Box2D lets a body sleep. The
    // balls stand 4 units apart, so the wakeful one does not touch the other.
    steps(200);
    EXPECT_FALSE(sleeper.isAwake());
    EXPECT_TRUE(wakeful.isAwake());
    sleeper.wakeUp();
    EXPECT_TRUE(sleeper.isAwake());
}

TEST_F(BodyTest, DisablingTheBodyLeavesItsCollidersAsFixedOnes) {
    box("Ground", {0, 0, 0}, {10, 1});
    PhysicsBody& b = ball({0, 5});
    steps(10);
    const float y = b.transform().position().y;
    b.setEnabled(false);
    steps(20);
    EXPECT_EQ(b.transform().position().y, y);
    EXPECT_EQ(b.object().getComponent<CircleCollider2D>()->attachedBody(), nullptr);
    EXPECT_NE(world().colliderAt({0, y}), nullptr);
    b.setEnabled(true);  // comes back with the velocity it had
    steps(1);
    // The limit of 0.02 tells two outcomes apart: with the old speed of about 1.96 kept, one step
    // falls about 0.04, while a start from rest would fall only about 0.004.
    EXPECT_LT(b.transform().position().y, y - 0.02f);
}

TEST_F(BodyTest, CopiesOfAnObjectGetBodiesAndCollidersOfTheirOwn) {
    world().setGravity({0, 0});
    SceneObject& original = body("Toy", {0, 0, 0});
    original.addComponent<CircleCollider2D>(0.5f).setTrigger(true);
    auto& originalBody = *original.getComponent<PhysicsBody>();
    originalBody.setMass(3.0f);
    originalBody.setVelocity({1, 0});

    SceneObject& copy = engine.instantiate(original, {nullptr, platform::Vec3{5, 0, 0}, {}});
    auto* copyBody = copy.getComponent<PhysicsBody>();
    auto* copyCollider = copy.getComponent<CircleCollider2D>();
    ASSERT_NE(copyBody, nullptr);
    ASSERT_NE(copyCollider, nullptr);
    EXPECT_NE(copyCollider, original.getComponent<CircleCollider2D>());
    EXPECT_TRUE(copyCollider->isTrigger());
    EXPECT_EQ(world().colliderAt({5, 0}), copyCollider);

    // Removing the original before any step shows that the copy does not depend on it. An original
    // left alive would be at x = 0.2 after ten steps and, with radius 0.5, still cover the origin,
    // so the null result below proves it is gone.
    engine.destroyImmediate(original);
    steps(10);
    EXPECT_NEAR(copyBody->position().x, 5.2f, 1e-4f);  // kept the velocity it was copied with
    EXPECT_EQ(copyBody->mass(), 3.0f);
    EXPECT_EQ(world().colliderAt({0, 0}), nullptr);
}

}  // namespace
