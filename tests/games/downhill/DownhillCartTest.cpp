// The cart and its rider: taps, hops and catches, hops over obstacles, the ramp's big jump, and
// the ramp preparation that must never hold taps back for good.
#include <string>

#include "DownhillDriver.h"
#include "games/downhill/FlyingObject.h"
#include "games/downhill/ObstacleObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/tween/SplineWalker.h"
#include "services/CollisionTriggerObject.h"

using downhill::CartState;

namespace {

// A thing counts as carried while it has a SplineWalker, the component that moves it along a path.
// This reads the object itself, so it must still exist: once a catch has ended in the box, ask a
// Ref instead.
bool beingCarried(const platform::SceneObject& o) {
    return o.getComponent<platform::SplineWalker>() != nullptr;
}

// The two taps fall at the very start and 60 frames (one second) later, so both the beginning and
// the middle of the entry are covered. The same tap is then repeated in DriveFF, which shows that
// it was the state and not the tap that kept him from hopping.
TEST_F(DownhillTest, TapsDoNothingUntilTheHeroHasStoodUpInHisCart) {
    DownhillDriver d;
    d.quiet();
    EXPECT_EQ(d.cart().state, CartState::Entering);
    EXPECT_EQ(d.heroAnimation(), "pemmo-entering");
    d.tapRoad();
    d.frames(60);
    d.tapRoad();
    EXPECT_EQ(d.cart().state, CartState::Entering) << "taps while entering do nothing";
    ASSERT_TRUE(d.until([&] { return d.heroAnimation() == "pemmo-drive-ff"; }));
    EXPECT_EQ(d.cart().state, CartState::DriveFF);
    d.tapRoad();
    EXPECT_EQ(d.cart().state, CartState::JumpFF);
    EXPECT_EQ(d.heroAnimation(), "pemmo-jump-ff");
}

// The heights decide this test: the ball hangs 2.6 above the ground, the plane 3.9. Both stay
// close ahead of the cart, so one hop passes under the plane while taking the ball.
TEST_F(DownhillTest, AHopCatchesABallButOnlyADoubleHopCatchesAPlane) {
    DownhillDriver d;
    d.untilDriving();
    d.quiet();
    platform::SceneObject& ball = d.place("basketball", 1.2f, 2.6f);
    platform::SceneObject& plane = d.place("paperplane", 0.6f, 3.9f);
    const platform::Ref<platform::SceneObject> planeRef(plane);
    // Press and lift are queued apart so that frames can be counted exactly. The frame after the
    // press already shows JumpFF, with the lift not yet handled, so a hop starts on the press.
    d.pressRoad();
    d.frames(1);
    d.liftRoad();
    ASSERT_EQ(d.cart().state, CartState::JumpFF);
    d.frames(2);
    EXPECT_TRUE(beingCarried(ball)) << "the ball is on its way into the box";
    EXPECT_EQ(ball.getComponent<platform::PhysicsBody>()->bodyType(), platform::BodyType::Static);
    EXPECT_EQ(d.frameOfHero(), 10) << "a catch takes him back to the top of his leap (40 %)";
    EXPECT_FALSE(beingCarried(plane)) << "a single hop does not reach a plane";
    d.pressRoad();
    d.frames(1);
    d.liftRoad();
    ASSERT_EQ(d.cart().state, CartState::DoubleJumpFF);
    // `plane` is a plain reference and would dangle once the object is destroyed, so the Ref is
    // checked before it is used. After the 40 frames below, only the Ref may be asked.
    ASSERT_TRUE(planeRef);
    EXPECT_TRUE(beingCarried(plane)) << "the double hop catches it";
    d.frames(40);
    EXPECT_FALSE(planeRef) << "gone into the box";
    EXPECT_EQ(d.game().collectedStickers,
              (std::vector<std::string>{"downhill-basketball", "downhill-paperplane"}));
    ASSERT_TRUE(d.until([&] { return d.cart().state == CartState::DriveFF; }, 2 * kSecond));
    EXPECT_FALSE(d.cart().isDoubleJumping);
}

TEST_F(DownhillTest, ATapLateInAHopDoesNotDoubleHop) {
    DownhillDriver d;
    d.untilDriving();
    d.quiet();
    d.tapRoad();
    // The tap must come late but still within the hop. Had he landed first, it would start a new
    // hop and JumpFF would prove nothing.
    ASSERT_TRUE(d.until([&] { return d.cart().JumpProgress() >= 0.7f; }, kSecond));
    d.tapRoad();
    EXPECT_EQ(d.cart().state, CartState::JumpFF);
    EXPECT_FALSE(d.cart().isDoubleJumping);
}

TEST_F(DownhillTest, AHopOverAnObstacleGoesOnLongerWhereItWouldHaveThrownHimOut) {
    DownhillDriver d;
    d.untilDriving();
    d.quiet();
    platform::SceneObject& rock =
        d.place(*downhill::DownhillTemplates::obstacles()[0], 3.4f, 0.05f);
    // The tap has to wait for this flag: with it set the hop becomes JumpOver, where a tap on open
    // road gives JumpFF.
    ASSERT_TRUE(d.until([&] { return d.cart().jumpOverTriggerisEntered; }, kSecond));
    d.tapRoad();
    ASSERT_EQ(d.cart().state, CartState::JumpOver);
    EXPECT_EQ(d.heroAnimation(), "pemmo-jump-ffnob");
    auto* collider = rock.getComponent<platform::Collider2D>();
    // The rock's collider turning into a trigger is the sign that the cart touched it. From then
    // on it no longer blocks, so the cart can pass through the rest of it.
    ASSERT_TRUE(d.until([&] { return collider->isTrigger(); }, kSecond))
        << "the cart met the rock in the hop";
    EXPECT_FALSE(d.cart().didFall);
    // Integer division rounds down: an animation of 25 frames gives (25 - 1) / 2 = 12, one of 24
    // gives 23 / 2 = 11.
    EXPECT_EQ(d.frameOfHero(), (d.cart().animator()->CurrentAnimationFrameCount() - 1) / 2)
        << "back to the middle of the hop";
    EXPECT_EQ(rock.getComponent<platform::PhysicsBody>()->bodyType(), platform::BodyType::Static);
    ASSERT_TRUE(d.until([&] { return d.cart().state == CartState::DriveFF; }, 2 * kSecond));
    EXPECT_FALSE(d.cart().didFall);
}

TEST_F(DownhillTest, ObstaclesLetTheCartPassOnceDisabledOrWhileItIsInvincible) {
    // Each case gets its own driver, and so a new ride, so that the invincible cart or the
    // disabled rock of one case cannot affect the other.
    for (const bool invincible : {false, true}) {
        SCOPED_TRACE(invincible ? "invincible" : "disabled");
        DownhillDriver d;
        d.untilDriving();
        d.quiet();
        d.cart().isInvincible = invincible;
        platform::SceneObject& rock =
            d.place(*downhill::DownhillTemplates::obstacles()[0], 5, 0.05f);
        if (!invincible) {
            rock.getComponent<downhill::ObstacleObject>()->DisablePermanently();
        }
        const float from = rock.transform().position().x;
        // The rock starts 5 units ahead and the cart must get 3 beyond it, so it covers 8 units
        // within 60 frames. Stopping sooner could end the test before they meet.
        ASSERT_TRUE(d.until([&] { return d.cart().transform().position().x > from + 3; }, kSecond));
        EXPECT_FALSE(d.cart().didFall);
        EXPECT_FALSE(d.cart().jumpOverTriggerisEntered);
        EXPECT_TRUE(rock.getComponent<platform::Collider2D>()->isTrigger());
    }
}

TEST_F(DownhillTest, ABumpInAHopAndThenACatchLeaveTheStanceAsItWas) {
    DownhillDriver d;
    d.untilDriving();
    d.quiet();
    d.game().SetDifficultyForLevel(4);
    d.caught("basketball");  // from level 1 on a catch brings the second stance
    ASSERT_TRUE(d.until([&] { return d.cart().state == CartState::DriveFC; }, kSecond));
    EXPECT_EQ(d.heroAnimation(), "pemmo-drive-fc");
    d.tapRoad();
    ASSERT_EQ(d.cart().state, CartState::JumpFC);
    // Bump and catch both arrive in mid-hop, where a change of stance has to wait for the landing.
    // One asks for a step down and the other for a step up, so together they must cancel out and
    // leave neither flag set.
    d.game().OnObjectBumped(d.cart().object());
    d.caught("football");
    ASSERT_TRUE(d.until([&] { return !d.cart().isJumping; }, 2 * kSecond));
    // A few more frames after the landing, so that a stance change still pending would show before
    // the state is read.
    d.frames(10);
    EXPECT_EQ(d.cart().state, CartState::DriveFC);
    EXPECT_FALSE(d.cart().shouldDecreaseStateAfterJump);
    EXPECT_FALSE(d.cart().shouldIncreaseStateAfterJump);

    d.game().OnObjectBumped(d.cart().object());  // on the ground: back to the first stance
    ASSERT_TRUE(d.until([&] { return d.cart().state == CartState::DriveFF; }, kSecond));
}

TEST_F(DownhillTest, TheRampLaunchesTheCartHighToCatchTheShootingStar) {
    DownhillDriver d;
    d.untilDriving();
    downhill::DownhillDrivingGame& game = d.game();
    game.SetDifficultyForLevel(6);
    // A negative distance makes the next spawn due at once, and the flag above makes it a ramp.
    // The frame has to run before quiet(), which turns spawning off and would keep the ramp from
    // coming.
    game.spawnRampNext = true;
    game.distanceTillNextSpawn = -1;
    d.frames(1);
    ASSERT_NE(d.engine().find("Ramp(Clone)"), nullptr);
    d.quiet();
    EXPECT_TRUE(d.cart().disableJumping) << "crouched, waiting for the ramp";
    ASSERT_TRUE(d.until([&] { return d.cart().state == CartState::OnRamp; }, 4 * kSecond));
    EXPECT_TRUE(game.specialState);
    EXPECT_FALSE(d.cart().disableJumping);
    // Taken before the leap, as the sky is compared with its own starting height: from 0 it would
    // have to sink below -1.
    const float sky = game.skyObject->transform().localPosition().y;

    d.tapRoad();
    EXPECT_EQ(d.cart().state, CartState::JumpSpecial);
    ASSERT_TRUE(d.until([&] { return d.cart().state == CartState::SpecialWait; }, 4 * kSecond));
    EXPECT_GT(d.cart().transform().position().y, 4.0f) << "high up";
    EXPECT_LT(game.skyObject->transform().localPosition().y, sky - 1.0f) << "the sky sinks";
    platform::SceneObject* star = d.engine().find("SpecialFlying(Clone)");
    ASSERT_NE(star, nullptr);
    const platform::Ref<platform::SceneObject> starRef(star);
    d.frames(20);
    d.tapRoad();
    EXPECT_EQ(d.cart().state, CartState::SpecialWaitToCollect);
    ASSERT_TRUE(d.until([&] { return !starRef; }, 4 * kSecond)) << "caught, into the box";
    EXPECT_EQ(d.amount("downhill-specialflying"), 2);
    EXPECT_EQ(d.cart().state, CartState::SpecialFall);
    ASSERT_TRUE(d.until([&] { return !d.screen().IsRewardPopupShowing(); }, 20 * kSecond));
    ASSERT_TRUE(d.until([&] { return d.cart().state == CartState::DriveFC; }, 6 * kSecond));
    EXPECT_FALSE(game.specialState);
    // quiet() switched this off earlier in the test, so finding it on shows that the game itself
    // resumes spawning when the ramp ride ends.
    EXPECT_TRUE(game.spawnNewObjectsAndObstacles) << "things come again";
}

// The same set-up as the ramp jump, but no tap follows OnRamp. Both ways off the ramp must end in
// DriveFC with specialState cleared and spawning on again.
TEST_F(DownhillTest, WithoutATapOnTheRampTheCartRollsOffItAndDrivesOn) {
    DownhillDriver d;
    d.untilDriving();
    downhill::DownhillDrivingGame& game = d.game();
    game.SetDifficultyForLevel(6);
    game.spawnRampNext = true;
    game.distanceTillNextSpawn = -1;
    d.frames(1);
    d.quiet();
    ASSERT_TRUE(d.until([&] { return d.cart().state == CartState::OnRamp; }, 4 * kSecond));
    ASSERT_TRUE(d.until([&] { return d.cart().state == CartState::FallingFromRamp; }, 2 * kSecond));
    EXPECT_EQ(d.heroAnimation(), "pemmo-rampa-fall-start");
    ASSERT_TRUE(d.until([&] { return d.cart().state == CartState::DriveFC; }, 4 * kSecond));
    EXPECT_FALSE(game.specialState);
    EXPECT_TRUE(game.spawnNewObjectsAndObstacles);
    // Two seconds for the tilt from the ramp to level out before the angle is measured, to within
    // half a degree.
    d.frames(2 * kSecond);
    EXPECT_NEAR(d.cart().transform().eulerAngles().z, 0.0f, 0.5f) << "level again";
    d.tapRoad();
    EXPECT_EQ(d.cart().state, CartState::JumpFC);
}

// Mended: a ramp preparation used to hold taps back for the rest of the ride when the ramp was
// met in the air, or when a fall came between.
TEST_F(DownhillTest, ARampPreparationNeverHoldsTapsBackForGood) {
    DownhillDriver d;
    d.untilDriving();
    d.quiet();
    downhill::DownhillCart& cart = d.cart();
    // The ramp stands 40 units off and the detector's events are raised by hand, so the test
    // chooses the moment of contact instead of waiting for the cart to arrive.
    platform::SceneObject& ramp = d.place(downhill::DownhillTemplates::ramp(), 40, 0);
    auto& rampCollider = *ramp.getComponent<platform::Collider2D>();
    auto& detector =
        *cart.object().findChild("RampDetector")->getComponent<services::CollisionTriggerObject>();

    // Met in the air: the ramp is ignored and nothing is left pending once it is behind.
    d.tapRoad();
    // In the air the preparation is only noted in a flag for after the landing. The start and end
    // events that follow tell the cart the ramp has been passed, so that note must be dropped, or
    // landing would block jumps for a ramp already behind.
    cart.PrepaireForRampJump();
    EXPECT_TRUE(cart.shouldPrepaireForRampJumpAfterJump);
    detector.OnTriggerStart.invoke(rampCollider);
    EXPECT_EQ(cart.state, CartState::JumpFF) << "no ramp jump from the air";
    detector.OnTriggerEnd.invoke(rampCollider);
    ASSERT_TRUE(d.until([&] { return cart.state == CartState::DriveFF; }, 2 * kSecond));
    EXPECT_FALSE(cart.disableJumping);
    // Called directly because its result tells whether the hop was accepted, which a tap does not
    // report.
    EXPECT_TRUE(cart.Jump());
    EXPECT_EQ(cart.state, CartState::JumpFF);

    // Prepared, then thrown out before the ramp: the ride starts again with taps working.
    ASSERT_TRUE(d.until([&] { return cart.state == CartState::DriveFF; }, 2 * kSecond));
    // On the ground the preparation takes hold at once, unlike the one made in the air above. The
    // obstacle then throws him out before any ramp can end it, so the fall itself has to clear
    // disableJumping.
    cart.PrepaireForRampJump();
    EXPECT_TRUE(cart.disableJumping);
    d.place(*downhill::DownhillTemplates::obstacles()[1], 4, 0.05f);
    ASSERT_TRUE(d.until([&] { return cart.didFall; }, 2 * kSecond));
    // Waiting for didFall first matters: the cart is still in a driving state before the crash,
    // and this wait could otherwise end before anything had happened.
    ASSERT_TRUE(d.until([&] { return cart.state == CartState::DriveFF; }, 8 * kSecond));
    EXPECT_FALSE(cart.disableJumping);
    EXPECT_TRUE(cart.Jump());
}

}  // namespace
