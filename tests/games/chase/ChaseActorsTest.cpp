// The chase's actors in their scene: the flying toy's tricks and engine sounds, the hero's blink
// and falls, the toys on the ground, the grab highlight and the camera's fit.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ChaseFixture.h"
#include "games/chase/CameraAspectCorrectionChasing.h"
#include "games/chase/ChaseBackdrop.h"
#include "games/chase/ChaseLayers.h"
#include "games/chase/FlyingPlane.h"
#include "platform/Log.h"
#include "platform/animation/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/SpriteRenderer.h"

using chase::FlyingPlane;
using chase::FlyingPlaneType;
using chase::GroundObject;

namespace {

class ChaseActorsTest : public ChaseFixture {
protected:
    static FlyingPlane& plane(SceneDriver& driver) {
        return *driver.engine.findObjectOfType<FlyingPlane>();
    }
    static void tapPlane(SceneDriver& driver) {
        ChasePlayer player(driver.engine);
        driver.tapAt(player.screenOf(plane(driver).transform().position()));
    }
    // The looping sounds the game keeps on the sound manager (the music is not a source).
    static int loops(SceneDriver& driver) {
        int n = 0;
        for (auto* source : driver.engine.findObjectsOfType<platform::AudioSource>()) {
            n += source->loop() ? 1 : 0;
        }
        return n;
    }
    // A toy put on the path just ahead of the hero, where his shins meet it.
    static platform::SceneObject& aheadOfHero(SceneDriver& driver, std::string_view toy,
                                              float ahead = 1.6f) {
        ChasePlayer player(driver.engine);
        const platform::Vec3 at = player.hero().transform().position();
        return place(driver, toy, {at.x + ahead, -1.35f, 0});
    }
};

TEST_F(ChaseActorsTest, PressingTheFlyingToyPlaysItsTrick) {
    SceneDriver driver;
    start(driver);
    driver.frames(100);  // flown in
    FlyingPlane& toy = plane(driver);
    services::SpriteAnimator& frames = *toy.spriteAnimator();
    ASSERT_EQ(toy.flyingPlaneType(), FlyingPlaneType::Helicopter);

    // The dip plays once; a press during it changes nothing; then it flies on.
    tapPlane(driver);
    EXPECT_EQ(frames.CurrentAnimationName(), "helicopter-dip");
    EXPECT_TRUE(toy.specialAnimationIsPlaying());
    driver.frames(4);
    const int frameBefore = frames.CurrentAnimationFrame();
    tapPlane(driver);
    EXPECT_EQ(frames.CurrentAnimationName(), "helicopter-dip");
    EXPECT_GT(frameBefore, 0);
    EXPECT_GE(frames.CurrentAnimationFrame(), frameBefore) << "not started again";
    driver.frames(30);
    EXPECT_EQ(frames.CurrentAnimationName(), "flying");
    EXPECT_FALSE(toy.specialAnimationIsPlaying());

    // The saucer vanishes at every press, a second press starting the act again.
    toy.setFlyingPlaneType(FlyingPlaneType::Ufo);
    auto* act = toy.object().getComponent<platform::AnimationController>();
    tapPlane(driver);
    driver.frames(1);
    EXPECT_EQ(act->currentState(), "UfoDisappear");
    driver.frames(10);
    const float into = act->stateTime();
    tapPlane(driver);
    driver.frames(1);
    EXPECT_EQ(act->currentState(), "UfoDisappear");
    EXPECT_LT(act->stateTime(), into) << "set a second time";

    // The fast plane puffs smoke, which goes once the puff is done.
    toy.setFlyingPlaneType(FlyingPlaneType::PlaneFast);
    driver.frames(120);
    ASSERT_FALSE(toy.ExtraObject->activeSelf());
    tapPlane(driver);
    EXPECT_TRUE(toy.ExtraObject->activeSelf());
    driver.frames(40);
    EXPECT_FALSE(toy.ExtraObject->activeSelf());

    // A toy flung into it sets it going too.
    toy.setFlyingPlaneType(FlyingPlaneType::Plane);
    place(driver, "Football", toy.transform().position() + platform::Vec3{0, 1.0f, 0});
    driver.frames(2);
    EXPECT_EQ(frames.CurrentAnimationName(), "plane-rotate");
}

TEST_F(ChaseActorsTest, EachKindKeepsOneEngineSoundAtMost) {
    SceneDriver driver;
    start(driver);
    FlyingPlane& toy = plane(driver);
    EXPECT_EQ(loops(driver), 2) << "the meadow's ambience and the helicopter";
    ASSERT_NE(toy.planeLoopSound(), nullptr);
    EXPECT_LT(toy.planeLoopSound()->volume(), 0.05f) << "it fades in";
    driver.frames(250);
    EXPECT_FLOAT_EQ(toy.planeLoopSound()->volume(), 1.0f);

    // From the rocket to the fast plane the rocket's engine goes for good and the jet is silent.
    toy.setFlyingPlaneType(FlyingPlaneType::Rocket);
    const platform::Ref<platform::AudioSource> rocket(toy.planeLoopSound());
    driver.frames(1);
    toy.setFlyingPlaneType(FlyingPlaneType::PlaneFast);
    driver.frames(1);
    EXPECT_FALSE(rocket) << "destroyed, not only stopped";
    EXPECT_EQ(toy.planeLoopSound(), nullptr);
    EXPECT_EQ(loops(driver), 1);

    // Level after level there is never more than the current toy's engine.
    for (int level = 0; level < 10; ++level) {
        ChasePlayer(driver.engine).game().SetDifficulty(level);
        driver.frames(1);
        const bool loud = toy.flyingPlaneType() != FlyingPlaneType::PlaneFast &&
                          toy.flyingPlaneType() != FlyingPlaneType::Ufo;
        EXPECT_EQ(loops(driver), loud ? 2 : 1) << "level " << level;
    }
    // Leaving the game takes the engine and the ambience along.
    driver.engine.loadScene(scenes::SceneNames::GameSelectionMenu);
    driver.frames(2);
    EXPECT_EQ(loops(driver), 0);
}

TEST_F(ChaseActorsTest, TheHeroBlinksWhileNoToyCanTripHimAndToysFlyOffHim) {
    // Alpha 0.5 while sin(20 t) is at most 0, else 1.5 (drawn opaque): about 3.2 blinks a second.
    const struct {
        double t;
        float alpha;
    } blink[] = {{0.0, 0.5f}, {0.05, 1.5f}, {0.15, 1.5f}, {0.16, 0.5f}, {0.3, 0.5f}, {0.33, 1.5f}};
    for (const auto& b : blink) {
        EXPECT_EQ(chase::RunningPemmo::blinkAlpha(b.t), b.alpha) << b.t;
    }

    SceneDriver driver;
    start(driver);
    ChasePlayer player(driver.engine);
    player.game().ResetPlayer(true);
    auto* renderer = player.hero().object().getComponent<platform::SpriteRenderer>();
    std::set<float> seen;
    for (int i = 0; i < 60; ++i) {
        driver.frames(1);
        seen.insert(renderer->color().a);
    }
    EXPECT_EQ(seen, (std::set<float>{0.5f, 1.5f}));

    // A toy in his way flies off instead of tripping him.
    platform::SceneObject& toy = aheadOfHero(driver, "Football");
    const float startScale = toy.transform().localScale().x;
    ASSERT_TRUE(
        player.until([&] { return toy.layer() == chase::ChaseLayers::kUntouchablesLayer; }, 120));
    const float thrownY = toy.transform().position().y;
    driver.frames(20);
    EXPECT_GT(toy.transform().position().y, thrownY) << "flung up";
    EXPECT_GT(toy.transform().localScale().x, startScale) << "and towards us";
    EXPECT_EQ(toy.getComponent<platform::PhysicsBody>()->gravityScale(), 3.7f);
    for (auto* collider : toy.getComponents<platform::Collider2D>()) {
        EXPECT_FALSE(collider->enabled());
    }
    EXPECT_TRUE(player.game().PemmoFollowsTarget()) << "he runs on";
    EXPECT_EQ(player.hero().CurrentAnimationName(), "pemmo-run");

    // Four seconds after the reset he is plain again.
    driver.frames(180);
    EXPECT_FALSE(player.hero().isInvincible);
    EXPECT_EQ(renderer->color().a, 1.0f);
}

TEST_F(ChaseActorsTest, TrippingOverAToy) {
    const struct {
        std::string_view toy;
        bool raised;  // lying on top of something, higher than a toy on the path
        std::string_view fall;
        bool goneAtOnce;
        float pushedBack;  // units per second while the fall plays
    } cases[] = {
        {"Football", false, "pemmo-fall", false, 0},
        {"Car", false, "pemmo-car-fall", true, -2.3f},
        {"Bucket", false, "pemmo-bucket-fall", true, -4.0f},
        {"Car", true, "pemmo-fall", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.toy) + (c.raised ? " raised" : ""));
        SceneDriver driver;
        start(driver);
        ChasePlayer player(driver.engine);
        auto& game = player.game();
        chase::RunningPemmo& hero = player.hero();
        driver.frames(30);
        platform::SceneObject& toy = aheadOfHero(driver, c.toy);
        if (c.raised) {
            // As the top of a stack would: the same toy, held higher where it meets his shins.
            toy.transform().setPosition(toy.transform().position() + platform::Vec3{0, 0.5f, 0});
            toy.getComponent<platform::PhysicsBody>()->setGravityScale(0);
        }
        const platform::Ref<platform::SceneObject> kept(toy);
        ASSERT_TRUE(player.until([&] { return !game.PemmoFollowsTarget(); }, 120));
        EXPECT_EQ(hero.CurrentAnimationName(), c.fall);
        EXPECT_EQ(game.ProgressMax(), 0.125f);
        EXPECT_FALSE(hero.ColliderBig->enabled());
        EXPECT_FALSE(hero.ColliderBox->enabled());
        EXPECT_TRUE(hero.ColliderBottom->enabled()) << "lying down";
        ASSERT_TRUE(hero.movingDirection.has_value() == (c.pushedBack != 0));
        if (c.pushedBack != 0) {
            EXPECT_EQ(hero.movingDirection->x, c.pushedBack);
        }
        driver.frames(1);
        EXPECT_EQ(static_cast<bool>(kept), !c.goneAtOnce);
        if (kept) {
            auto* ground = kept->getComponent<GroundObject>();
            EXPECT_TRUE(ground->DidCollideWithPemmo());
            EXPECT_FALSE(ground->draggableComponent()->enabled());
            EXPECT_EQ(ground->spriteAnimator()->CurrentAnimationName(),
                      ground->collisionAnimationName)
                << "its reaction plays";
            EXPECT_EQ(kept->getComponent<platform::PhysicsBody>()->gravityScale(), 3.0f);
            if (c.toy == "Football") {
                // Out of his way (back from the reset, he would kick it off), it lies ten seconds.
                kept->transform().setPosition(kept->transform().position() +
                                              platform::Vec3{30, 0, 0});
                driver.frames(585);
                EXPECT_TRUE(kept);
                driver.frames(25);
                EXPECT_FALSE(kept) << "gone ten seconds later";
            }
        }
    }
}

TEST_F(ChaseActorsTest, TheGrabHighlightOutlivesItsToy) {
    SceneDriver driver;
    start(driver);
    ChasePlayer player(driver.engine);
    platform::SceneObject& toy = aheadOfHero(driver, "ToyBox", 6.0f);
    driver.frames(10);
    const platform::Vec2 at = player.screenOf(ChasePlayer::centreOf(toy));
    driver.engine.input().queue({platform::PointerPhase::Down, 0, at});
    driver.frames(2);
    platform::SceneObject* highlight = player.game().GrabIndicatorClone();
    ASSERT_NE(highlight, nullptr);
    EXPECT_TRUE(highlight->activeInHierarchy());
    EXPECT_EQ(highlight->parent(), &toy);
    EXPECT_EQ(toy.layer(), chase::ChaseLayers::kHeld);
    auto* glow = highlight->child(0).getComponent<platform::SpriteRenderer>();
    EXPECT_TRUE(glow->silhouette());
    EXPECT_EQ(glow->sprite(), toy.child(0).getComponent<platform::SpriteRenderer>()->sprite())
        << "the toy's own picture";

    const platform::Ref<platform::SceneObject> kept(*highlight);
    driver.engine.destroy(toy);
    driver.frames(2);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->parent(), nullptr) << "it survives whole at the scene's root";
    EXPECT_EQ(kept->childCount(), 1u);
    EXPECT_EQ(player.game().GrabIndicatorClone(), kept.get()) << "and serves the next toy";
    driver.engine.input().queue({platform::PointerPhase::Up, 0, at});
    driver.frames(1);
    EXPECT_EQ(platform::Log::count(platform::LogLevel::Error), 0u);
}

TEST_F(ChaseActorsTest, TheCameraFitsEveryScreenShape) {
    const struct {
        int width;
        int height;
        float size;
    } screens[] = {{1920, 1080, 4.5f}, {2340, 1080, 4.5f}, {1280, 800, 5.5f},
                   {2048, 1536, 6.5f}, {1024, 768, 6.5f},  {1500, 1000, 5.5f}};
    for (const auto& s : screens) {
        EXPECT_EQ(chase::CameraAspectCorrectionChasing::orthographicSizeFor(s.width, s.height),
                  s.size)
            << s.width << "x" << s.height;
    }
    for (const auto& s : {screens[1], screens[4]}) {
        SceneDriver driver(s.width, s.height);
        start(driver);
        auto* camera = platform::Camera::main(driver.engine);
        EXPECT_EQ(camera->orthographicSize(), s.size);
        // The path and the hero's feet show with room below; the flying toy sits clear of the
        // top corners, where the progress and the pause button are.
        ChasePlayer player(driver.engine);
        const float feet = camera->worldToViewportPoint({0, chase::ChaseBackdrop::kGroundY, 0}).y;
        EXPECT_GT(feet, 0.1f);
        EXPECT_LT(feet, 0.35f);
        const float toy =
            camera->worldToViewportPoint(player.game().chasingObject->transform().position()).y;
        EXPECT_LT(toy, 0.75f);
    }
}

TEST_F(ChaseActorsTest, AToyLeftFarBehindGoes) {
    SceneDriver driver;
    start(driver);
    const float left = platform::Camera::main(driver.engine)->viewportToWorldPoint({0, 0, 0}).x;
    const platform::Ref<platform::SceneObject> near(place(driver, "Skate", {left - 3, -1.35f, 0}));
    const platform::Ref<platform::SceneObject> far(place(driver, "Skate", {left - 30, -1.35f, 0}));
    driver.frames(3);
    EXPECT_TRUE(near) << "just off the screen it may still be met";
    EXPECT_FALSE(far) << "it would lie there for the rest of the level";
}

}  // namespace
