// The small parts of the ride's world: bouncing and flying things, backdrop layers, the marker
// that keeps above the ground and the zone that clears away what passed.
#include <gtest/gtest.h>

#include <cmath>

#include "DownhillDriver.h"
#include "games/downhill/BouncingObject.h"
#include "games/downhill/DestoryerComponent.h"
#include "games/downhill/FloatingAboveItem.h"
#include "games/downhill/FlyingObject.h"
#include "games/downhill/PanningBackground.h"
#include "games/downhill/PaperFlyingObject.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Camera.h"

namespace {

// Checks the ride's small components one at a time by setting their fields, stepping frames and
// reading back positions, velocities and which objects still exist. The tests on moving things run
// inside a ride whose cart stands still, so only the thing itself moves. The backdrop, marker and
// cleaner tests build a bare engine with just the objects they need, which makes the expected
// numbers follow directly from the sizes and speeds set there.
TEST_F(DownhillTest, ABallBouncesOnceEachTimeItLands) {
    DownhillDriver d;
    d.standStill();
    platform::SceneObject& ball = d.place("basketball", 0, 0.5f);
    ball.transform().setPosition({d.viewX(), 0.5f, 0});
    auto& bouncing = *ball.getComponent<downhill::BouncingObject>();
    // With both forces at 0 a bounce still records its start time but moves nothing, so the ball
    // stays in contact after it.
    bouncing.jumpForce = 0;  // a bounce that does not lift it: it stays on the ground
    bouncing.directionForce = 0;
    int bounces = 0;
    float last = bouncing.lastJumpStartTime;
    for (int i = 0; i < kSecond; ++i) {
        d.frames(1);
        // A changed start time is the sign of a new bounce. Comparing after every frame counts a
        // ball that bounced again and again while resting, which a single look at the end would
        // miss.
        if (bouncing.lastJumpStartTime != last) {
            ++bounces;
            last = bouncing.lastJumpStartTime;
        }
    }
    EXPECT_EQ(bounces, 1) << "resting on the ground is one landing";
    EXPECT_TRUE(bouncing.isTouchingGround);
    // Lifting it by 1.5 breaks the contact, so the next touch is a new landing and adds exactly
    // one bounce.
    ball.transform().setPosition(ball.transform().position() + platform::Vec3{0, 1.5f, 0});
    for (int i = 0; i < kSecond; ++i) {
        d.frames(1);
        if (bouncing.lastJumpStartTime != last) {
            ++bounces;
            last = bouncing.lastJumpStartTime;
        }
    }
    EXPECT_EQ(bounces, 2) << "lifted and landed again: one more";
}

TEST_F(DownhillTest, ABumpedBallFallsThroughTheGroundAndIsGoneAfterThreeAndAHalfSeconds) {
    DownhillDriver d;
    d.standStill();
    platform::SceneObject& ball = d.place("football", 0, 0.6f);
    ball.transform().setPosition({d.viewX(), 0.6f, 0});
    // The Ref turns false once the object is destroyed, so it can be asked at the end, when the
    // plain reference may no longer be used.
    const platform::Ref<platform::SceneObject> ref(ball);
    auto& bouncing = *ball.getComponent<downhill::BouncingObject>();
    bouncing.jumpForce = 0;  // resting on the ground when the cart bumps it
    d.frames(30);
    bouncing.FallDown();
    bouncing.FallDown();  // once only
    d.frames(1);
    // FallDown takes away the colliders, children's included; without them nothing holds the ball
    // up and gravity carries it through the ground.
    EXPECT_TRUE(ball.getComponentsInChildren<platform::Collider2D>(true).empty());
    const float y = ball.transform().position().y;
    d.frames(kSecond);
    EXPECT_LT(ball.transform().position().y, y - 1.0f) << "through the ground";
    // One frame, one second and 2.4 seconds add up to just over 3.4 seconds since the bump, so the
    // ball must still exist. The twelve frames after that carry it past 3.5.
    d.frames(static_cast<int>(2.4f * kSecond));
    EXPECT_TRUE(ref);
    d.frames(12);
    EXPECT_FALSE(ref);
}

TEST_F(DownhillTest, AFlyingThingFliesItsWayUntilItIsCarried) {
    DownhillDriver d;
    d.standStill();
    platform::SceneObject& plane = d.place("paperplane", 0, 4);
    plane.transform().setPosition({d.viewX(), 4, 0});
    auto& body = *plane.getComponent<platform::PhysicsBody>();
    // A quarter turn about z maps local (d, 0) to world (0, d), so the whole of localDirection.x
    // must appear as upward velocity and nothing sideways.
    plane.transform().setEulerAngles({0, 0, 90});
    d.frames(2);
    EXPECT_NEAR(body.velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().y, plane.getComponent<downhill::FlyingObject>()->localDirection.x,
                1e-4f)
        << "its direction turns with it";
    plane.getComponent<downhill::FlyingObject>()->FlyUp();
    // Turned back to 0, local and world axes agree, and the velocity after FlyUp can be read
    // directly as 2 across and 6 up.
    plane.transform().setEulerAngles({0, 0, 0});
    d.frames(2);
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().y, 6.0f, 1e-4f);
    // A static body must no longer be steered: the position is compared exactly, so even a tiny
    // drift over the ten frames fails.
    body.setBodyType(platform::BodyType::Static);  // being carried into the box
    const platform::Vec3 at = plane.transform().position();
    d.frames(10);
    EXPECT_EQ(plane.transform().position(), at);
}

TEST_F(DownhillTest, ThePaperFluttersNearTheCartAndGlidesFarFromIt) {
    DownhillDriver d;
    d.standStill();
    platform::SceneObject& paper = d.place("paperflying", 20, 4);
    auto& flutter = *paper.findChild("Sprite")->getComponent<downhill::PaperFlyingObject>();
    d.frames(3);
    EXPECT_EQ(flutter.CurrentAnimationName(), "loop");
    // An empty direction stops the paper's own flight, so it stays at the distance chosen on the
    // next line.
    paper.getComponent<downhill::FlyingObject>()->localDirection = {};
    // Three across and three up is about 4.2 units from the cart, against 20 across before, and
    // that nearness is what switches "loop" to "fly".
    paper.transform().setPosition(d.cart().transform().position() + platform::Vec3{3, 3, 0});
    ASSERT_TRUE(d.until([&] { return flutter.CurrentAnimationName() == "fly"; }, kSecond));
    EXPECT_EQ(flutter.CurrentAnimationFrameCount(), 12);
}

// The parts that need no ride around them, in an engine of their own.
TEST(DownhillPartsTest, ABackdropPictureThatLeavesOnTheLeftComesRoundThreeWidthsToTheRight) {
    platform::Engine engine;
    platform::SceneObject& eye = engine.createObject("Camera");
    eye.transform().setPosition({0, 0, -10});
    auto& camera = eye.addComponent<platform::Camera>();
    platform::SceneObject& layer = engine.createObject("Layer");
    layer.setActive(false);  // set up first, as a scene builds it
    platform::SceneObject& picture = engine.createObject("Hills", &layer);
    picture.transform().setLocalPosition({-4, 0, 0});
    auto& panning = layer.addComponent<downhill::PanningBackground>();
    panning.cameraComponent = camera;
    panning.panningObjects = {picture};
    // The repeat distance of 10 is also the spacing of the copies. With the picture at -4 they
    // stand at -14, 6 and 16.
    panning.horizontalRepeatDistance = 10;
    panning.movementMultiplier = 0.5f;
    layer.setActive(true);
    ASSERT_EQ(layer.childCount(), 4u) << "copies at -10, +10 and +20";
    EXPECT_EQ(panning.repeatableObjects.size(), 4u);
    // A speed of -8 times the multiplier 0.5 is -4 units a second, so each step of 1/60 second
    // moves the picture 4/60 to the left.
    panning.movementSpeed = {-8, 0, 0};

    const float left = camera.viewportToWorldPoint({0, 0, 0}).x;
    float x = picture.transform().localPosition().x;
    for (int i = 0; i < 600; ++i) {
        engine.step(1.0f / 60.0f);
        const float now = picture.transform().localPosition().x;
        // The picture otherwise only moves left, so an increase in x can only be the jump round.
        if (now > x) {
            // The old position, less this frame's step, plus one width of 10 must lie left of the
            // view's edge before the jump is allowed.
            EXPECT_LT(x + 10 - 4.0f / 60.0f, left) << "it went round only once out of view";
            // The jump frame also contains the ordinary step, so the net change is 30 - 4/60,
            // about 29.93.
            EXPECT_NEAR(now - x, 30 - 4.0f / 60.0f, 1e-3f) << "three widths on";
            return;
        }
        EXPECT_NEAR(x - now, 4.0f / 60.0f, 1e-4f) << "at half the layer's speed";
        x = now;
    }
    FAIL() << "the picture never came round";
}

TEST(DownhillPartsTest, AMarkerKeepsItsHeightAboveTheGroundBelowIt) {
    platform::Engine engine;
    platform::SceneObject& ground = engine.createObject("Ground");
    ground.setLayer(8);
    ground.addComponent<platform::BoxCollider2D>(platform::Vec2{40, 2});
    // A box 2 high centred at -1 has its top at 0, so a marker 0.27 above it ends at 0.27.
    ground.transform().setPosition({0, -1, 0});
    platform::SceneObject& roof = engine.createObject("Roof");  // not of the ground's layer
    roof.addComponent<platform::BoxCollider2D>(platform::Vec2{4, 1});
    // The roof spans x from -2 to 2 and lies between the marker at x 1 and the ground. A ray that
    // ignored the layer mask would stop on it, at 3.5.
    roof.transform().setPosition({0, 3, 0});
    platform::SceneObject& marker = engine.createObject("Marker");
    marker.transform().setPosition({1, 9, 5});
    auto& floating = marker.addComponent<downhill::FloatingAboveItem>();
    // The field takes a bit mask, not a layer number, hence bit(8) for the ground's layer 8.
    floating.RayCastLayer = platform::Layers::bit(8);
    floating.DistanceFromRaycastHit = 0.27f;
    engine.step(1.0f / 60.0f);
    EXPECT_NEAR(marker.transform().position().y, 0.27f, 1e-4f);
    EXPECT_EQ(marker.transform().position().x, 1.0f);
    EXPECT_EQ(marker.transform().position().z, 5.0f);
    // The top of the ground is now at -2, so the marker has to follow down to -2 + 0.27 = -1.73.
    ground.transform().setPosition({0, -3, 0});
    engine.step(1.0f / 60.0f);
    EXPECT_NEAR(marker.transform().position().y, -1.73f, 1e-4f);
}

TEST(DownhillPartsTest, TheCleanerRemovesOnlyWhatItsLayersOrTagsName) {
    platform::Engine engine;
    platform::SceneObject& zone = engine.createObject("Cleaner");
    zone.addComponent<platform::BoxCollider2D>(platform::Vec2{4, 4}).setTrigger(true);
    auto& cleaner = zone.addComponent<downhill::DestoryerComponent>();
    // The two rules work separately and either is enough: the ball matches by layer 11 only, the
    // rock by its tag only, and the ground by neither.
    cleaner.DestroyObjectsLayerMask = platform::Layers::bit(11);
    cleaner.DestroyObjectsWithTags = {"obstacle"};
    const auto thing = [&engine](const char* name, int layer, const char* tag) {
        platform::SceneObject& o = engine.createObject(name);
        o.setLayer(layer);
        o.setTag(tag);
        o.addComponent<platform::PhysicsBody>().setGravityScale(0);
        o.addComponent<platform::BoxCollider2D>(platform::Vec2{1, 1});
        // Things are built at x -6, outside the zone's reach of 2 to either side, and moved in
        // once their layer, tag and collider are all set.
        o.transform().setPosition({-6, 0, 0});
        return platform::Ref<platform::SceneObject>(o);
    };
    const auto ball = thing("Ball", 11, "object");
    const auto rock = thing("Rock", 12, "obstacle");
    const auto ground = thing("Ground", 8, "Untagged");
    for (const auto& o : {ball, rock, ground}) {
        o->transform().setPosition({0, 0, 0});
    }
    engine.step(1.0f / 60.0f);
    engine.step(1.0f / 60.0f);
    EXPECT_FALSE(ball) << "its layer";
    EXPECT_FALSE(rock) << "its tag";
    EXPECT_TRUE(ground);
}

}  // namespace
