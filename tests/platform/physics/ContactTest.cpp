/*
 * Pins down which contact notices are raised, in what order and to which side, when colliders
 * meet, part, change or vanish. Tests place objects, attach journals with listen(), advance the
 * world with steps() and mostly compare the whole journal, so a missing, extra or reordered line
 * fails. Objects from box() are fixed colliders, those from body() carry a PhysicsBody. Creation
 * order matters: the side with the older collider hears first, so swapping two set-up lines can
 * change the expected text.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using platform::BodyType;
using platform::BoxCollider2D;
using platform::CircleCollider2D;
using platform::PhysicsBody;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;
using testing_support::ContactJournal;
using Journal = std::vector<std::string>;

namespace {

class ContactTest : public testing_support::PhysicsTest {};

// The ball ends at y = 1: half the box's height plus its own radius, 0.5 each. Comparing the
// entire journal also shows that settling raises no second begin and no end.
TEST_F(ContactTest, BodyFallsOntoGroundAndBothSidesHearTheCollisionBegin) {
    SceneObject& ground = box("Ground", {0, 0, 0}, {10, 1});
    SceneObject& ball = body("Ball", {0, 3, 0});
    ball.addComponent<CircleCollider2D>(0.5f);
    listen(ground, "ground");
    listen(ball, "ball");

    steps(100);  // 2 s: falls 2 units in about 0.64 s, then rests

    // Both sides hear, the side of the older collider first.
    EXPECT_EQ(journal, (Journal{"ground collision begin own=Ground other=Ball",
                                "ball collision begin own=Ball other=Ground"}));
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.03f);  // resting on the box's top
    EXPECT_NEAR(ball.getComponent<PhysicsBody>()->velocity().y, 0.0f, 0.01f);
}

// How the mover gets through the zone; neither body is dynamic, so Box2D itself makes no
// contact and the world must find the overlap.
enum class Motion { Velocity, Transform, MovingParent };

class KinematicTriggerTest : public ContactTest, public ::testing::WithParamInterface<Motion> {};

// The mover covers 0.06 per step in all three ways. Both boxes are 1 wide, so they overlap while
// its x lies between -1 and 1, roughly from the 34th to the 66th step, and that one passage must
// give one begin and one end per side.
TEST_P(KinematicTriggerTest, TriggerBetweenBodiesThatPhysicsDoesNotPushBeginsAndEnds) {
    SceneObject& zone = body("Zone", {0, 0, 0}, BodyType::Kinematic);
    zone.addComponent<BoxCollider2D>(Vec2{1, 1}).setTrigger(true);
    listen(zone, "zone");

    SceneObject& carrier = engine.createObject("Carrier");
    SceneObject& mover = body("Mover", {-3, 0, 0}, BodyType::Kinematic);
    if (GetParam() == Motion::MovingParent) {
        // The carrier stands at the origin, so the mover stays at x = -3 under its new parent.
        // Later only the carrier is moved, and the world has to notice that the child's collider
        // went along.
        mover.setParent(&carrier);
    }
    mover.addComponent<BoxCollider2D>(Vec2{1, 1});
    listen(mover, "mover");

    // 3 units per second for 2 s: from x = -3 through the zone to x = 3.
    for (int i = 0; i < 100; ++i) {
        if (GetParam() == Motion::Velocity) {
            mover.getComponent<PhysicsBody>()->setVelocity({3, 0});
        } else if (GetParam() == Motion::Transform) {
            mover.transform().translate({0.06f, 0, 0});
        } else {
            carrier.transform().translate({0.06f, 0, 0});
        }
        steps(1);
        if (i == 50) {  // x = -3 + 51 * 0.06 = 0.06: inside
            EXPECT_EQ(journal, (Journal{"zone trigger begin own=Zone other=Mover",
                                        "mover trigger begin own=Mover other=Zone"}));
        }
    }
    EXPECT_NEAR(mover.transform().position().x, 3.0f, 0.01f);
    EXPECT_EQ(journal, (Journal{"zone trigger begin own=Zone other=Mover",
                                "mover trigger begin own=Mover other=Zone",
                                "zone trigger end own=Zone other=Mover",
                                "mover trigger end own=Mover other=Zone"}));
}

INSTANTIATE_TEST_SUITE_P(Motions, KinematicTriggerTest,
                         ::testing::Values(Motion::Velocity, Motion::Transform,
                                           Motion::MovingParent));

TEST_F(ContactTest, FixedCollidersTriggerEachOtherOnceOneIsMovedByItsTransform) {
    // Scenery that overlaps from the start (a zone lying on the ground) stays quiet.
    SceneObject& place = box("Place", {0, 0, 0}, {1, 1});
    SceneObject& sticker = box("Sticker", {0.5f, 0, 0}, {1, 1}, true);
    listen(place, "place");
    steps(2);
    EXPECT_TRUE(journal.empty());

    // Moving away must not report an end, since no begin was ever told. Coming back to 0.6, where
    // the two boxes overlap by 0.4, is a fresh meeting and gives the only notice.
    sticker.transform().setPosition({5, 0, 0});
    steps(1);
    sticker.transform().setPosition({0.6f, 0, 0});
    steps(1);
    EXPECT_EQ(journal, (Journal{"place trigger begin own=Place other=Sticker"}));
}

TEST_F(ContactTest, SwitchingAColliderOffEndsAtOnceAndOnAgainBeginsAgain) {
    world().setGravity({0, 0});
    SceneObject& zone = box("Zone", {0, 0, 0}, {2, 2}, true);
    SceneObject& toy = body("Toy", {0, 0, 0});
    auto& collider = toy.addComponent<CircleCollider2D>(0.5f);
    listen(zone, "zone");
    steps(3);
    ASSERT_EQ(journal, (Journal{"zone trigger begin own=Zone other=Toy"}));

    // No step runs between these two calls and the check after them. The end must arrive during
    // the calls themselves, while the begin waits for the next step to find the overlap again.
    collider.setEnabled(false);
    collider.setEnabled(true);
    EXPECT_EQ(journal, (Journal{"zone trigger begin own=Zone other=Toy",
                                "zone trigger end own=Zone other=Toy"}));
    steps(1);
    EXPECT_EQ(journal, (Journal{"zone trigger begin own=Zone other=Toy",
                                "zone trigger end own=Zone other=Toy",
                                "zone trigger begin own=Zone other=Toy"}));
    steps(10);  // and no more while it stays
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(ContactTest, ChangingBodyTypeInsideAZoneRaisesNoNewNotice) {
    world().setGravity({0, 0});
    SceneObject& zone = box("Zone", {0, 0, 0}, {2, 2}, true);
    SceneObject& book = body("Book", {0, 0, 0});
    book.addComponent<CircleCollider2D>(0.5f);
    listen(zone, "zone");
    steps(2);
    ASSERT_EQ(journal.size(), 1u);

    auto* b = book.getComponent<PhysicsBody>();
    // The book starts dynamic, so the list changes type in both directions. Against a fixed zone
    // Box2D makes contacts only for a dynamic body, so the overlap passes back and forth between
    // its contacts and the world's own search, and no handover may look like an end or a new
    // begin. Two steps per type give a wrong notice time to appear.
    for (BodyType type : {BodyType::Kinematic, BodyType::Static, BodyType::Dynamic,
                          BodyType::Static, BodyType::Kinematic}) {
        b->setBodyType(type);
        steps(2);
    }
    EXPECT_EQ(journal, (Journal{"zone trigger begin own=Zone other=Book"}));
}

TEST_F(ContactTest, ReshapingATouchingColliderRaisesNoNoticeAndItsEndStillComes) {
    SceneObject& ground = box("Ground", {0, 0, 0}, {10, 1});
    SceneObject& crate = body("Crate", {0, 1, 0});
    auto& crateBox = crate.addComponent<BoxCollider2D>(Vec2{1, 1});
    listen(ground, "ground");
    steps(30);
    ASSERT_EQ(journal, (Journal{"ground collision begin own=Ground other=Crate"}));

    // None of these changes alters a height: the crate becomes 2 and then 3 wide, and the ground
    // shifts 0.1 sideways, so the two go on touching. The contact has to outlive each rebuild, or
    // the journal would gain an end and another begin.
    crateBox.setSize({2, 1});                       // rebuilt in place
    crate.transform().setLocalScale({1.5f, 1, 1});  // and again
    ground.getComponent<BoxCollider2D>()->setOffset({0.1f, 0});
    steps(30);
    EXPECT_EQ(journal.size(), 1u);

    crate.transform().setPosition({0, 10, 0});
    steps(2);
    EXPECT_EQ(journal, (Journal{"ground collision begin own=Ground other=Crate",
                                "ground collision end own=Ground other=Crate"}));
}

TEST_F(ContactTest, ChildColliderNoticesReachTheChildAndTheBodyWithBothColliders) {
    SceneObject& ground = box("Ground", {0, 0, 0}, {10, 1});
    SceneObject& cart = body("Cart", {0, 2, 0});
    cart.getComponent<PhysicsBody>()->setFixedRotation(true);
    // The child has no body of its own, so its collider counts as part of the cart's body. Notices
    // name the child's collider as their own side, yet go to listeners on both objects, the child
    // before the cart.
    SceneObject& child = engine.createObject("Collider", &cart);
    // The box's centre hangs 0.5 below the cart's and its half height is 0.25, so above a ground
    // top of 0.5 the cart rests at 0.5 + 0.25 + 0.5 = 1.25. Fixed rotation keeps the box
    // underneath.
    child.transform().setLocalPosition({0, -0.5f, 0});
    auto& childBox = child.addComponent<BoxCollider2D>(Vec2{1, 0.5f});
    listen(cart, "cart");
    listen(child, "child");

    const platform::Collider2D* groundBox = ground.getComponent<BoxCollider2D>();
    // Journal lines hold only names, so the contacts themselves go into `seen` to compare the
    // colliders and bodies they refer to. Their order is that of the journal: ground, child, cart.
    for (ContactJournal* j :
         {cart.getComponent<ContactJournal>(), child.getComponent<ContactJournal>()}) {
        j->onNotice = [this](const platform::Contact& c) { seen.push_back(c); };
    }
    auto& groundListener = listen(ground, "ground");
    groundListener.onNotice = [this](const platform::Contact& c) { seen.push_back(c); };

    steps(60);
    EXPECT_EQ(journal, (Journal{"ground collision begin own=Ground other=Collider",
                                "child collision begin own=Collider other=Ground",
                                "cart collision begin own=Collider other=Ground"}));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].collider.get(), groundBox);
    EXPECT_EQ(seen[0].otherCollider.get(), &childBox);
    EXPECT_EQ(seen[0].otherBody.get(), cart.getComponent<PhysicsBody>());
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(seen[i].collider.get(), &childBox);
        EXPECT_EQ(seen[i].otherCollider.get(), groundBox);
        EXPECT_EQ(seen[i].otherBody.get(), nullptr);
    }
    // The child's box (0.25 below the cart's centre... half height 0.25) rests on y = 0.5.
    EXPECT_NEAR(cart.transform().position().y, 0.5f + 0.25f + 0.5f, 0.03f);
}

// Two separate rules can keep colliders apart, the layer matrix and the ignored pairs. `meets` is
// the expected outcome, true only when neither rule forbids the meeting.
struct LayerCase {
    const char* name;
    bool layersCollide;
    bool pairIgnored;
    bool meets;
};

class LayerRuleTest : public ContactTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerRuleTest, LayerMatrixAndIgnoredPairsDecideWhetherCollidersMeet) {
    platform::Layers::setName(8, "Objects");
    platform::Layers::setName(9, "Ground");
    SceneObject& ground = box("Ground", {0, 0, 0}, {10, 1});
    ground.setLayer(platform::Layers::byName("Ground"));
    SceneObject& zone = box("Zone", {0, 3, 0}, {4, 1}, true);
    zone.setLayer(platform::Layers::byName("Ground"));
    SceneObject& ball = body("Ball", {0, 5, 0});
    ball.setLayer(platform::Layers::byName("Objects"));
    auto& ballCollider = ball.addComponent<CircleCollider2D>(0.5f);
    listen(ball, "ball");

    // Zone and ground share layer 9, so this one matrix entry governs both. It is set after the
    // colliders exist but before the first step.
    world().setLayerCollision(8, 9, GetParam().layersCollide);
    if (GetParam().pairIgnored) {
        // The ball is passed second here and first there in turn across the two calls, since the
        // order within a pair must not matter.
        world().ignoreCollision(ballCollider, *ground.getComponent<BoxCollider2D>());
        world().ignoreCollision(*zone.getComponent<BoxCollider2D>(), ballCollider);
    }
    steps(100);

    if (GetParam().meets) {
        EXPECT_EQ(journal, (Journal{"ball trigger begin own=Ball other=Zone",
                                    "ball trigger end own=Ball other=Zone",
                                    "ball collision begin own=Ball other=Ground"}));
        EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.03f);
    } else {
        EXPECT_TRUE(journal.empty());
        // Two seconds of free fall from y = 5 cover about 19.6 units, so a ball that met nothing
        // is near -14.6, far below this limit.
        EXPECT_LT(ball.transform().position().y, -5.0f);  // fell through
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, LayerRuleTest,
                         ::testing::Values(LayerCase{"Collide", true, false, true},
                                           LayerCase{"LayersApart", false, false, false},
                                           LayerCase{"PairIgnored", true, true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ContactTest, MovingToALayerThatDoesNotCollideEndsTheContact) {
    world().setLayerCollision(0, 5, false);
    SceneObject& ground = box("Ground", {0, 0, 0}, {10, 1});
    SceneObject& ball = body("Ball", {0, 1, 0});
    ball.addComponent<CircleCollider2D>(0.5f);
    listen(ground, "ground");
    steps(10);
    ASSERT_EQ(journal, (Journal{"ground collision begin own=Ground other=Ball"}));
    // The ball already rests on the ground, so only this layer change can part them. Without the
    // contact it falls about 1.8 units in 30 steps, from 1 to about -0.8.
    ball.setLayer(5);
    steps(30);
    EXPECT_EQ(journal, (Journal{"ground collision begin own=Ground other=Ball",
                                "ground collision end own=Ground other=Ball"}));
    EXPECT_LT(ball.transform().position().y, 0.0f);
}

// Who goes, and how, while a ball sits inside a zone.
enum class Removal { DestroyBallDeferred, DestroyBallInsideHandler, DestroyZone, RemoveCollider };

class DestroyInZoneTest : public ContactTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(DestroyInZoneTest, DestroyingInsideATriggerEndsCleanlyWithNoLaterNotice) {
    world().setGravity({0, 0});
    SceneObject& zone = box("Zone", {0, 0, 0}, {2, 2}, true);
    // With two zones in one place the ball meets both in the same step, so one pair's notices
    // still wait while the other's are delivered.
    SceneObject& other = box("Other", {0, 0, 0}, {2, 2}, true);  // a second zone, same place
    zone.setLayer(1);
    other.setLayer(2);
    world().setLayerCollision(1, 2, false);  // (fixed zones never trigger each other anyway)
    SceneObject& ball = body("Ball", {0, 0, 0});
    ball.addComponent<CircleCollider2D>(0.5f);
    ContactJournal& zoneEar = listen(zone, "zone");
    listen(other, "other");
    listen(ball, "ball");
    // A plain reference must not be used once its object is destroyed, so the later checks go
    // through these, which turn false when the object is gone.
    const platform::Ref<SceneObject> ballRef(ball);
    const platform::Ref<SceneObject> zoneRef(zone);

    if (GetParam() == Removal::DestroyBallInsideHandler) {
        // The zone's handler removes the ball while the other zone's begin is still queued.
        zoneEar.onNotice = [this](const platform::Contact& c) {
            if (c.otherObject) {
                engine.destroyImmediate(*c.otherObject);
            }
        };
    }
    steps(1);
    if (GetParam() == Removal::DestroyBallInsideHandler) {
        // The ball never heard the begin, so it hears no end; the other zone hears nothing.
        EXPECT_FALSE(ballRef);
        EXPECT_EQ(journal, (Journal{"zone trigger begin own=Zone other=Ball",
                                    "zone trigger end own=Zone other=Ball"}));
    } else {
        // Four notices are two pairs heard on two sides each. Clearing them leaves only what the
        // removal raises; the handler case is not cleared, so its journal is checked from the
        // first begin.
        ASSERT_EQ(journal.size(), 4u);
        journal.clear();
        if (GetParam() == Removal::DestroyBallDeferred) {
            engine.destroy(ball);
        } else if (GetParam() == Removal::DestroyZone) {
            engine.destroy(zone);
        } else {
            engine.destroyImmediate(*ball.getComponent<CircleCollider2D>());
        }
        steps(1);  // deferred destruction happens at the end of this frame
    }
    // Anything added in the 20 steps after this copy would be a notice about something already
    // removed.
    const Journal atRemoval = journal;
    steps(20);
    EXPECT_EQ(journal, atRemoval) << "a notice came after the removal";

    switch (GetParam()) {
        case Removal::DestroyBallDeferred:
            EXPECT_FALSE(ballRef);
            // Its body goes first and takes the collider out while the ball still listens.
            EXPECT_EQ(atRemoval, (Journal{"zone trigger end own=Zone other=Ball",
                                          "ball trigger end own=Ball other=Zone",
                                          "other trigger end own=Other other=Ball",
                                          "ball trigger end own=Ball other=Other"}));
            break;
        case Removal::DestroyZone:
            EXPECT_FALSE(zoneRef);
            // The ball is still inside the other zone, so that pair must not end.
            EXPECT_EQ(atRemoval, (Journal{"zone trigger end own=Zone other=Ball",
                                          "ball trigger end own=Ball other=Zone"}));
            break;
        case Removal::RemoveCollider:
            EXPECT_EQ(atRemoval, (Journal{"zone trigger end own=Zone other=Ball",
                                          "ball trigger end own=Ball other=Zone",
                                          "other trigger end own=Other other=Ball",
                                          "ball trigger end own=Ball other=Other"}));
            break;
        case Removal::DestroyBallInsideHandler:
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Removals, DestroyInZoneTest,
                         ::testing::Values(Removal::DestroyBallDeferred,
                                           Removal::DestroyBallInsideHandler, Removal::DestroyZone,
                                           Removal::RemoveCollider));

// Falling 0.2 takes about 0.2 s, so contact comes around the tenth step and the remaining steps
// show that the exception does not escape from steps(). The ball's line is in the journal although
// its handler threw. Here the ball listens first, yet the ground's line leads: the age of the
// collider decides, not the order of listening.
TEST_F(ContactTest, AFailingHandlerIsLoggedAndTheOtherSideStillHears) {
    SceneObject& ground = box("Ground", {0, 0, 0}, {10, 1});
    SceneObject& ball = body("Ball", {0, 1.2f, 0});
    ball.addComponent<CircleCollider2D>(0.5f);
    listen(ball, "ball").onNotice = [](const platform::Contact&) {
        throw std::runtime_error("boom");
    };
    listen(ground, "ground");
    steps(20);
    EXPECT_EQ(journal, (Journal{"ground collision begin own=Ground other=Ball",
                                "ball collision begin own=Ball other=Ground"}));
    EXPECT_TRUE(platform::Log::contains(platform::LogLevel::Error,
                                        "Failure in contact handler of \"Ball\": boom"));
}

}  // namespace
