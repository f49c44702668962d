/*
 * Drives the shared interface widgets through a real engine, frame by frame, and checks what is on
 * show at chosen moments. The tests build their objects from templates or by hand, step the
 * fixture's engine and compare sprites, colours, positions and animation states with expected
 * values. A new fixture, and so a new engine, is made for each test, which is why the absolute
 * times given to runUntil count from that test's own start. Two small fake components take the
 * place of the game objects that the popup and the tutorial hand deal with.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/animation/AnimationController.h"
#include "platform/render/Atlases.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextRenderer.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/Image.h"
#include "services/SpriteAnimator.h"
#include "ui/HeroProvider.h"
#include "ui/LevelFlyingText.h"
#include "ui/NewDifficultyReceiver.h"
#include "ui/NextLevelPopup.h"
#include "ui/ProgressIndicator.h"
#include "ui/SharedUiTemplates.h"
#include "ui/TutorialHand.h"
#include "ui/WhiteFlash.h"

using platform::Engine;
using platform::SceneObject;
using namespace ui;

namespace {

// One step is about 16.7 ms, so a check can land almost a frame after the time asked for; the
// expected times need at least that much room.
constexpr float kSharedUiFrame = 1.0f / 60.0f;

// An engine over the baked assets (the build bakes them before the tests run).
class SharedUiTest : public ::testing::Test {
protected:
    // config() is static because it runs while the members are still being built, so it must not
    // touch the fixture.
    SharedUiTest() : engine(config()) {}
    static platform::EngineConfig config() {
        platform::EngineConfig c;
        c.assetDir = PEMMO_BAKED_ASSETS;
        return c;
    }
    // Runs frames until `seconds` of game time have passed in all.
    void runUntil(double seconds) {
        // The target is an absolute game time, so callers that want a span add the current time
        // themselves. The 1e-6 absorbs rounding in the summed steps: thirty frames that add up to
        // just under 0.5 still count as 0.5. The loop ends only when game time advances, so a test
        // that stops time has to count steps instead.
        while (engine.time().time() + 1e-6 < seconds) {
            engine.step(kSharedUiFrame);
        }
    }
    std::shared_ptr<const platform::Sprite> sprite(const char* atlas, const char* name) {
        // An atlas that is not found gives a null sprite here, which leaves the check to the
        // caller.
        auto a = platform::Atlases::of(engine).find(atlas);
        return a ? a->sprite(name) : nullptr;
    }

    Engine engine;
};

// Follows one sticker from being set at once, through a half fill with a flash, to being replaced
// in the middle of an animation.
TEST_F(SharedUiTest, ProgressIndicatorFillsFlashesAndChangesStickerInsideItsAnimation) {
    SceneObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<platform::Canvas>();
    platform::InstantiateOptions under;
    under.parent = &canvas;
    SceneObject& widget = engine.instantiate(SharedUiTemplates::progressIndicator(), under);
    auto& indicator = *widget.getComponent<ProgressIndicator>();
    auto& controller = *widget.getComponent<platform::AnimationController>();
    auto& full = *indicator.fullImage;
    const auto star = sprite("ui-kit", "star");
    ASSERT_NE(star, nullptr);

    indicator.SetNewSticker(star, false);  // at once, no animation
    EXPECT_EQ(full.sprite(), star);
    EXPECT_EQ(indicator.emptyImage->sprite(), star);
    EXPECT_EQ(full.fillAmount(), 0.0f);
    // With no animation asked for, no trigger may be left waiting for the controller to pick up at
    // a later step.
    EXPECT_FALSE(controller.isTriggerSet("newSticker"));

    indicator.SetValue(0.5f, true);
    // Fill and flash change inside the call itself, before a frame runs; the controller's state is
    // checked only after a step.
    EXPECT_EQ(full.fillAmount(), 0.5f);
    EXPECT_EQ(indicator.fullImageMaterial->getFloat(ProgressIndicator::kFlashAmount), 0.99f);
    engine.step(kSharedUiFrame);
    EXPECT_EQ(controller.currentState(), "collected");
    // The flash is still fading at 0.42 s and must be exactly 0 by 0.5 s, so these two checks
    // bracket its end.
    runUntil(0.42);
    EXPECT_GT(indicator.fullImageMaterial->getFloat(ProgressIndicator::kFlashAmount), 0.0f);
    runUntil(0.5);
    EXPECT_EQ(indicator.fullImageMaterial->getFloat(ProgressIndicator::kFlashAmount), 0.0f);

    // Any sprite other than the star would do; the checks only have to tell the two apart.
    const auto next = sprite("ui-kit", "button-play");
    indicator.SetNewSticker(next, true);
    EXPECT_EQ(full.fillAmount(), 1.0f);  // the finished sticker shows whole first
    EXPECT_EQ(full.sprite(), star);
    // Times are relative from here on. About 0.2 s into the change the old picture still shows, by
    // about 0.4 s the new one is in place with an empty fill, and by about 0.9 s the controller is
    // idle again.
    runUntil(engine.time().time() + 0.2);
    EXPECT_EQ(controller.currentState(), "newSticker");
    EXPECT_EQ(full.sprite(), star);  // still the old picture before the change-over moment
    runUntil(engine.time().time() + 0.2);
    EXPECT_EQ(full.sprite(), next);
    EXPECT_EQ(indicator.emptyImage->sprite(), next);
    EXPECT_EQ(full.fillAmount(), 0.0f);
    runUntil(engine.time().time() + 0.5);
    EXPECT_EQ(controller.currentState(), "idle");
}

TEST_F(SharedUiTest, WhiteFlashFadesOutAndSwitchesItselfOff) {
    SceneObject& o = engine.createObject("Flash");
    auto& image = o.addComponent<platform::Image>();
    o.addComponent<WhiteFlash>();
    // Opaque as soon as the component is added, before a frame has run.
    EXPECT_EQ(image.color().a, 1.0f);
    runUntil(0.25);
    // In an even half-second fade one frame moves alpha by about 0.033, so a tolerance of 0.02
    // does not forgive being a whole frame off.
    EXPECT_NEAR(image.color().a, 0.5f, 0.02f);
    runUntil(0.48);
    EXPECT_TRUE(o.activeSelf());
    runUntil(0.51);
    EXPECT_FALSE(o.activeSelf());
    o.setActive(true);  // flashes again
    EXPECT_EQ(image.color().a, 1.0f);
}

// Plays the game that the popup reports to. It is a component so that a Ref can hold it, and it
// counts calls so that a test can tell one request from two.
class FakeHouseGame : public platform::Component, public NewDifficultyReceiver {
public:
    int difficulties = 0;
    void SetNewDifficulty() override { ++difficulties; }
};

TEST_F(SharedUiTest, NextLevelPopupShowsTheStillHeroThenAsksForTheNextLevelAndWaves) {
    auto& game = engine.createObject("Main Camera").addComponent<FakeHouseGame>();
    SceneObject& popup = engine.createObject("NextLevelPopup");
    popup.setActive(false);  // shown by the game later
    SceneObject& hero = engine.createObject("Pemmo", &popup);
    auto& renderer = hero.addComponent<platform::SpriteRenderer>();
    auto& animator = hero.addComponent<services::SpriteAnimator>();
    animator.spriteAtlases = {platform::Atlases::of(engine).find("pemmo-hands-up")};
    auto& next = popup.addComponent<NextLevelPopup>();
    // Both references are filled in while the popup is hidden, so they are in place by the time it
    // is shown.
    next.houseGame = platform::Ref<platform::Component>(game);
    next.spriteAnimator = platform::Ref<services::SpriteAnimator>(animator);

    popup.setActive(true);
    EXPECT_FALSE(animator.IsPlaying());
    // Frame names count from 1, so index 1 is the frame whose name ends in 2.
    EXPECT_EQ(renderer.sprite(), sprite("pemmo-hands-up", "pemmo-hands-up_2"));  // frame index 1
    // The fade callbacks are called by hand and no frame is stepped in this test, so each effect
    // checked here has to happen inside the call itself.
    next.OnFadeInCompeted();
    EXPECT_EQ(game.difficulties, 1);
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_EQ(animator.CurrentAnimationName(), "pemmo-hands-up");
    next.OnFadeOutCompeted();
    EXPECT_FALSE(popup.activeSelf());
}

TEST_F(SharedUiTest, LevelTextsDriftRockFadeAndGoEachOnItsOwnClock) {
    SceneObject& parent = engine.createObject("World");
    SceneObject& tpl = engine.createObject("LevelText", &parent);
    tpl.addComponent<platform::TextRenderer>();
    auto& flying = tpl.addComponent<LevelFlyingText>();
    tpl.setActive(false);

    flying.SpawnLevelText("LEVEL 2");
    runUntil(1.0);
    flying.SpawnLevelText("LEVEL 3");
    // The hidden template is child 0 and the two copies follow it. This is an ASSERT because the
    // lookups below need those children to exist.
    ASSERT_EQ(parent.childCount(), 3u);
    // Refs rather than plain references, because the texts are destroyed during the test and
    // alive() is asked afterwards.
    const platform::Ref<SceneObject> first(parent.child(1));
    const platform::Ref<SceneObject> second(parent.child(2));
    EXPECT_EQ(first->getComponent<platform::TextRenderer>()->text(), "LEVEL 2");
    EXPECT_TRUE(first->activeSelf());

    runUntil(5.0);
    const platform::Vec3 halfway = first->transform().localPosition();
    EXPECT_LT(halfway.x, 0.0f);  // on its way to (-3, -10)
    EXPECT_LT(halfway.y, 0.0f);
    const float tilt = first->transform().localEulerAngles().z;
    // The angle may be reported between 0 and 360, so a tilt of -2 can read as 358; both forms
    // pass, with a limit of 3 degrees and a small margin.
    EXPECT_TRUE(std::abs(tilt) <= 3.01f || std::abs(tilt - 360.0f) <= 3.01f) << tilt;
    EXPECT_LT(first->getComponent<platform::TextRenderer>()->color().a, 1.0f);

    // The texts started 1 s apart and must go 1 s apart: at 10.2 s the first is gone while the
    // second is still there.
    runUntil(10.2);
    EXPECT_FALSE(first.alive());
    EXPECT_TRUE(second.alive());
    runUntil(11.2);
    EXPECT_FALSE(second.alive());
    EXPECT_EQ(parent.childCount(), 1u);  // the template stays
}

// Supplies the hero for the chase gesture. The test never passes it to the hand, which has to find
// it through the scene.
class FakeChase : public platform::Component, public HeroProvider {
public:
    platform::Ref<SceneObject> hero;
    SceneObject* GetPemmoObject() override { return hero.get(); }
};

TEST_F(SharedUiTest, TheChaseHandShowsTheGestureFadesAndGoes) {
    SceneObject& camera = engine.createObject("Main Camera");
    camera.setTag("MainCamera");
    SceneObject& hero = engine.createObject("Pemmo");
    hero.transform().setPosition({4, 0, 0});
    camera.addComponent<FakeChase>().hero = platform::Ref<SceneObject>(hero);
    SceneObject& toy = engine.createObject("Toy");
    toy.transform().setPosition({-2, -1, 0});

    platform::InstantiateOptions onToy;
    onToy.parent = &toy;
    SceneObject& handObject = engine.instantiate(SharedUiTemplates::tutorialHand(), onToy);
    // handObject dangles once the hand is destroyed, so the last checks ask this reference
    // instead.
    const platform::Ref<SceneObject> hand(handObject);
    auto& tutorial = *handObject.getComponent<TutorialHand>();
    tutorial.Init(0);
    EXPECT_EQ(handObject.transform().localPosition(), (platform::Vec3{-0.2f, 4, 0}));

    // The checks sit to either side of each change, not on it: unpressed at 1.45 s, pressed by 2.4
    // s, under the hero by 3.9 s, faded out by 4.15 s and destroyed between 4.9 s and 5.25 s.
    runUntil(1.45);
    EXPECT_EQ(handObject.transform().localPosition(), (platform::Vec3{-0.2f, 4, 0}));
    EXPECT_EQ(tutorial.spriteRenderer->sprite(), tutorial.nonpressedSprite);
    runUntil(2.4);
    EXPECT_EQ(tutorial.spriteRenderer->sprite(), tutorial.pressedSprite);
    runUntil(3.9);
    EXPECT_EQ(handObject.parent(), &hero);
    EXPECT_GT(tutorial.spriteRenderer->color().a, 0.0f);
    runUntil(4.15);
    EXPECT_EQ(tutorial.spriteRenderer->color().a, 0.0f);
    EXPECT_EQ(tutorial.spriteRenderer->sprite(), tutorial.nonpressedSprite);
    EXPECT_NEAR(handObject.transform().localPosition().x, 0.58f, 1e-4f);
    runUntil(4.9);
    EXPECT_TRUE(hand.alive());
    runUntil(5.25);
    EXPECT_FALSE(hand.alive());
    EXPECT_EQ(toy.childCount(), 0u);  // the toy itself was never moved
    EXPECT_EQ(toy.transform().position(), (platform::Vec3{-2, -1, 0}));
}

TEST_F(SharedUiTest, TheChaseHandWaitsWhileTimeIsPausedAndSurvivesItsToyGoing) {
    SceneObject& toy = engine.createObject("Toy");
    platform::InstantiateOptions onToy;
    onToy.parent = &toy;
    SceneObject& handObject = engine.instantiate(SharedUiTemplates::tutorialHand(), onToy);
    handObject.getComponent<TutorialHand>()->Init(0);
    engine.time().setTimeScale(0.0f);
    // These steps make 5 s of frames, longer than the 3.9 s by which the hand has left its toy in
    // the test above, so a hand still in place shows that it waits on game time.
    for (int i = 0; i < 300; ++i) {
        engine.step(kSharedUiFrame);
    }
    EXPECT_EQ(handObject.transform().localPosition(), (platform::Vec3{-0.2f, 4, 0}));
    engine.time().setTimeScale(1.0f);
    engine.destroyImmediate(toy);       // tripped over: the toy and its hand go at once
    runUntil(3.0);                      // the delayed gesture finds nothing and does nothing
    EXPECT_EQ(engine.rootCount(), 1u);  // only the timing service is left
}

TEST_F(SharedUiTest, HandModesPickTheirGestureAndUnknownModesDoNothing) {
    SceneObject& handObject = engine.instantiate(SharedUiTemplates::tutorialHand());
    auto& tutorial = *handObject.getComponent<TutorialHand>();
    auto& controller = *handObject.getComponent<platform::AnimationController>();
    // An unknown mode is stored but starts no gesture, so the controller is still idle after a
    // step.
    tutorial.Init(5);
    EXPECT_EQ(tutorial.gameModeIndex, 5);
    engine.step(kSharedUiFrame);
    EXPECT_EQ(controller.currentState(), "idle");

    tutorial.Init(1);
    runUntil(0.5);
    EXPECT_EQ(controller.currentState(), "book");
    EXPECT_EQ(tutorial.spriteRenderer->sprite(), tutorial.pressedSprite);  // pressed at 0.3 s
    tutorial.Init(3);
    runUntil(1.0);
    EXPECT_EQ(controller.currentState(), "houseOpenDoors");

    // Hidden and shown again by its game, the hand starts its gesture again.
    handObject.setActive(false);
    handObject.setActive(true);
    runUntil(1.2);
    EXPECT_EQ(controller.currentState(), "houseOpenDoors");

    // The sliding gesture ends frozen where it pushed the thing to, until the next gesture.
    tutorial.Init(2);
    // The gesture began at about 1.2 s, so this gives it some 2.3 s to reach its end.
    runUntil(3.5);
    EXPECT_FALSE(controller.enabled());
    EXPECT_NEAR(handObject.transform().localPosition().x, 1.6f, 1e-4f);
    EXPECT_EQ(tutorial.spriteRenderer->sprite(), tutorial.nonpressedSprite);
    // The sliding gesture left the controller off, so a new gesture has to switch it on again or
    // it would not play.
    tutorial.Init(1);
    EXPECT_TRUE(controller.enabled());
}

}  // namespace
