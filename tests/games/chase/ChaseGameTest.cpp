// The chase as the child plays it: toys dragged onto the hero, trips, catches and stickers.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ChaseFixture.h"
#include "games/chase/ChaseBackdrop.h"
#include "games/chase/ChaseLayers.h"
#include "games/chase/FlyingPlane.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/animation/AnimationController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "services/CollisionTriggerObject.h"
#include "services/RepeatingBackground.h"
#include "stickers/StickersManager.h"
#include "ui/GameScreen.h"
#include "ui/ProgressIndicator.h"
#include "ui/TutorialHand.h"

using chase::ChasingFlyingObjectsGame;
using chase::FlyingPlaneType;
using chase::GroundObject;

namespace {

// Tests here drive the game mostly through ChasePlayer, with a SceneDriver of their own each. The
// driver is local to the test body, so it is gone before the fixture's data folder is, and
// stickers and settings saved by one test do not reach the next.
class ChaseGameTest : public ChaseFixture {
protected:
    // Handy where a test needs the player for a single call: the game reference taken from it
    // belongs to the engine's scene, so it stays valid after this temporary has gone. Tests that
    // declare a local named player hide this helper.
    static ChasePlayer player(SceneDriver& driver) { return ChasePlayer(driver.engine); }
};

// Gives the fill as a share from 0 to 1. Without a progress bar, or with one that has no image, it
// returns -1, which matches no expected share, so the comparison fails instead of crashing.
float barValue(SceneDriver& driver) {
    const auto* bar = driver.engine.findObjectOfType<ui::ProgressIndicator>();
    return bar != nullptr && bar->fullImage ? bar->fullImage->fillAmount() : -1.0f;
}

// Every ground piece of the meadow side by side covers the camera's view: no gap ever shows.
bool groundCoversTheView(SceneDriver& driver) {
    auto* camera = platform::Camera::main(driver.engine);
    const float left = camera->viewportToWorldPoint({0, 0, 0}).x;
    const float right = camera->viewportToWorldPoint({1, 0, 0}).x;
    platform::SceneObject* ground = driver.find("Ground", "");
    std::vector<std::pair<float, float>> spans;
    // Several layers of the backdrop repeat, so the ones not named Ground are skipped; otherwise a
    // wide sky or hill could hide a gap in the path. With no ground piece at all, covered stays at
    // the left edge and the answer is false.
    for (auto* layer : driver.engine.findObjectsOfType<services::RepeatingBackground>()) {
        if (layer->object().name() != "Ground") {
            continue;
        }
        for (const auto& piece : layer->repeatableObjects) {
            const float x = piece->transform().position().x;
            const float half = services::RepeatingBackground::widthOf(*piece) * 0.5f;
            spans.emplace_back(x - half, x + half);
        }
    }
    (void)ground;
    // Sorted by left edge, the pieces can be checked in one sweep: each needs to begin no later
    // than where the ones before it end.
    std::sort(spans.begin(), spans.end());
    float covered = left;
    for (const auto& [from, to] : spans) {
        // A hundredth of a unit is allowed for rounding. With a view from -8 to 8 and pieces
        // -10..0 and 0..10, covered goes from -8 to 0 to 10 and the view is full. Were the second
        // to begin at 0.02, the sweep would stop at 0 and report a gap.
        if (from > covered + 0.01f) {
            break;
        }
        // The maximum keeps covered from moving back when a piece ends further left than the
        // ground already counted, as one wholly off the left of the screen does.
        covered = std::max(covered, to);
    }
    return covered >= right;
}

// Plays a whole level through: four toys fetched, the jump, the award, the popup and the change to
// the next level. The steps build on each other, so the ones that later checks depend on are
// asserted and end the test at once.
TEST_F(ChaseGameTest, FourToysAtTheFirstLevelWinTheHelicopterAndBringThePlane) {
    SceneDriver driver;
    start(driver);
    ChasePlayer player(driver.engine);
    ChasingFlyingObjectsGame& game = player.game();
    auto& album = stickers::StickersManager::Instance();
    EXPECT_EQ(game.Difficulty(), 0);
    EXPECT_EQ(game.chasingObject->getComponent<chase::FlyingPlane>()->flyingPlaneType(),
              FlyingPlaneType::Helicopter);

    for (int received = 1; received <= 4; ++received) {
        ASSERT_TRUE(player.fetchToy()) << "toy " << received;
        SCOPED_TRACE(received);
        // Each toy raises the ceiling by 0.875 / 4 = 0.21875 above the starting 0.125, giving
        // 0.34375, 0.5625, 0.78125 and 1. The bar leaves out the starting part and shows 0.25,
        // 0.5, 0.75 and 1.
        EXPECT_FLOAT_EQ(game.ProgressMax(), 0.125f + 0.875f * static_cast<float>(received) / 4);
        EXPECT_FLOAT_EQ(barValue(driver), static_cast<float>(received) / 4)
            << "the bar shows the share of the level's toys received";
        EXPECT_TRUE(groundCoversTheView(driver));
    }
    // An exact comparison works because 0.125, 0.875 and their sum have exact float values. A
    // ceiling even slightly lower could keep the progress from passing 0.999, and he would never
    // jump.
    EXPECT_EQ(game.ProgressMax(), 1.0f) << "exactly the ceiling after the fourth toy";

    // He closes in and jumps once the progress passes 0.999; no toy comes meanwhile.
    std::set<int> toysBefore;
    for (auto* toy : driver.engine.findObjectsOfType<chase::GroundObject>()) {
        toysBefore.insert(toy->object().instanceId());
    }
    bool spawnedLate = false;
    ASSERT_TRUE(player.until(
        [&] {
            if (game.Progress() >= 0.99f) {
                for (auto* toy : driver.engine.findObjectsOfType<chase::GroundObject>()) {
                    // The flag is only ever set, never cleared, so a toy that appears and goes
                    // again before the jump is still noticed.
                    spawnedLate |= !toysBefore.contains(toy->object().instanceId());
                }
            }
            return game.DidJump();
        },
        900));
    EXPECT_GT(game.Progress(), 0.999f);
    EXPECT_FALSE(spawnedLate) << "no toys come once the hero is that close";
    EXPECT_EQ(player.hero().CurrentAnimationName(), "pemmo-grab-helicopter");

    // 0.35 s later the flying toy is his and the sticker counts twice, saved before the popup.
    driver.frames(22);
    // At 60 frames a second the 22 frames make about 0.367 s, just past the 0.35 s delay.
    EXPECT_TRUE(game.PlaneCaught());
    EXPECT_FALSE(game.chasingObject->activeSelf());
    EXPECT_EQ(album.GetStickerAmount("chase-helicopter"), 2);
    EXPECT_TRUE(game.StickerPopupEnabled());
    // The game keeps its own popup flag beside the screen's state; both are checked because they
    // could drift apart.
    EXPECT_TRUE(driver.engine.findObjectOfType<ui::GameScreen>()->IsRewardPopupShowing());

    // The received toys rode on him and are done with; the popup goes, he is left behind and
    // the next level brings the plane, the hero blinking in from the left.
    ASSERT_TRUE(player.until([&] { return game.Difficulty() == 1; }, 1800));
    EXPECT_EQ(game.chasingObject->getComponent<chase::FlyingPlane>()->flyingPlaneType(),
              FlyingPlaneType::Plane);
    EXPECT_EQ(game.Progress(), 0.0f);
    EXPECT_EQ(game.ProgressMax(), 0.125f);
    EXPECT_FLOAT_EQ(barValue(driver), 0.0f);
    EXPECT_TRUE(player.hero().isInvincible);
    EXPECT_EQ(player.hero().CurrentAnimationName(), "pemmo-run");
    EXPECT_FALSE(game.StickerPopupEnabled());
    EXPECT_TRUE(groundCoversTheView(driver));
    // Toys present at the reset are noted first, so that only one spawned in the new level
    // satisfies the wait below.
    std::set<int> oldToys;
    for (auto* toy : driver.engine.findObjectsOfType<chase::GroundObject>()) {
        oldToys.insert(toy->object().instanceId());
    }
    ASSERT_TRUE(player.until(
        [&] {
            for (auto* toy : driver.engine.findObjectsOfType<chase::GroundObject>()) {
                if (!oldToys.contains(toy->object().instanceId())) {
                    return true;
                }
            }
            return false;
        },
        600))
        << "toys come again after the reset";
    EXPECT_EQ(platform::Log::count(platform::LogLevel::Error), 0u);
}

TEST_F(ChaseGameTest, ATripLosesTheLevelsToysAndTheHeroComesBackFarBehind) {
    SceneDriver driver;
    start(driver);
    ChasePlayer player(driver.engine);
    ChasingFlyingObjectsGame& game = player.game();
    ASSERT_TRUE(player.fetchToy());
    ASSERT_EQ(game.ProgressMax(), 0.125f + 0.875f / 4);
    // Letting the progress climb to its ceiling of 0.34375 gives the fall measured below a useful
    // length.
    player.until([&] { return game.Progress() >= game.ProgressMax(); }, 300);

    // A toy left on the path trips him: the level's toys are lost at once.
    const float x = player.hero().transform().position().x;
    place(driver, "Football", {x + 1.6f, -1.35f, 0});
    // Holds the last progress seen while he was still running. Once he trips the value starts to
    // fall, so reading it afterwards would give too short an expected time.
    float before = game.Progress();
    ASSERT_TRUE(player.until(
        [&] {
            if (game.PemmoFollowsTarget()) {
                before = game.Progress();
            }
            return !game.PemmoFollowsTarget();
        },
        120));
    EXPECT_EQ(game.ProgressMax(), 0.125f);
    EXPECT_FLOAT_EQ(barValue(driver), 0.25f) << "the bar keeps its toy until he is back";

    // The progress falls back steadily to 0: from p in p (0.25 p + 0.2) / 0.08 seconds (5.625 s
    // from 1).
    const float p = before;
    // The formula gives seconds and the 60 turns them into frames. From p = 0.34375 it is 0.34375
    // * 0.2859 / 0.08, about 1.23 s, or 74 frames.
    const int expected = static_cast<int>(std::lround(p * (0.25f * p + 0.2f) / 0.08f * 60.0f));
    int frames = 0;
    // The limit of 900 frames ends the loop if the progress never reaches 0; the count then misses
    // the expected one and the test fails instead of hanging.
    while (game.Progress() > 0.0f && frames < 900) {
        driver.frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, expected, 2);

    // He comes back only once he is more than 11 units behind the camera.
    float behind = 0.0f;
    auto* camera = platform::Camera::main(driver.engine);
    ASSERT_TRUE(player.until(
        [&] {
            if (!game.PemmoFollowsTarget()) {
                // Updated only while he is down, so it keeps the last distance before his return.
                // On return he is moved to just beyond the screen's edge, and the distance would
                // no longer tell when he was released.
                behind = camera->transform().position().x - player.hero().transform().position().x;
            }
            return game.PemmoFollowsTarget();
        },
        1200));
    EXPECT_GT(behind, 11.0f);
    EXPECT_LT(behind, 11.3f) << "and then at once";
    EXPECT_FLOAT_EQ(barValue(driver), 0.0f);
    EXPECT_TRUE(player.hero().isInvincible);
    // His standing collider is back and the one for lying down is off, the reverse of the state a
    // trip leaves him in.
    EXPECT_TRUE(player.hero().ColliderBig->enabled());
    EXPECT_FALSE(player.hero().ColliderBottom->enabled());
    EXPECT_LT(camera->worldToViewportPoint(player.hero().transform().position()).x, 0.0f)
        << "just beyond the left edge";
}

TEST_F(ChaseGameTest, AHeldToyCountsOnceLetGoOnTheHeroAndNeverAgain) {
    SceneDriver driver;
    start(driver);
    ChasePlayer player(driver.engine);
    ChasingFlyingObjectsGame& game = player.game();
    chase::RunningPemmo& hero = player.hero();
    driver.frames(20);
    platform::SceneObject& toy =
        place(driver, "ToyBox", hero.transform().position() + platform::Vec3{5.0f, -0.9f, 0});
    // Counts touches with this toy only, from before it is picked up. The total of 2 checked after
    // the release therefore also shows that holding it against him made no contact.
    int contacts = 0;
    hero.object().getComponent<services::CollisionTriggerObject>()->OnCollisionStart.addListener(
        [&](const platform::Contact& c) { contacts += c.otherObject.get() == &toy ? 1 : 0; });
    driver.frames(30);

    // Carried over his chest and face and held there a while.
    platform::Vec2 at = player.screenOf(ChasePlayer::centreOf(toy));
    driver.engine.input().queue({platform::PointerPhase::Down, 0, at});
    driver.frames(1);
    for (int i = 0; i < 40; ++i) {
        // The screen point is worked out anew each frame because the hero keeps running; a pointer
        // left in one place would soon no longer be over him.
        at = player.screenOf(hero.transform().position() + platform::Vec3{0.4f, -0.45f, 0});
        driver.engine.input().queue({platform::PointerPhase::Move, 0, at});
        driver.frames(1);
    }
    EXPECT_EQ(toy.layer(), chase::ChaseLayers::kHeld);
    EXPECT_EQ(game.ProgressMax(), 0.125f) << "not while it is held";

    // Let go there, it meets two of his colliders and counts once.
    driver.engine.input().queue({platform::PointerPhase::Up, 0, at});
    driver.frames(4);
    EXPECT_EQ(contacts, 2) << "his chest and his face";
    // Two contacts, yet the ceiling rises by one share, to 0.34375: the second collider's touch
    // must not count the same toy again.
    EXPECT_EQ(game.ProgressMax(), 0.125f + 0.875f / 4);
    // What the game remembers is the id of the toy's box collider, not that of the toy object.
    EXPECT_EQ(game.LastCollectedObjectId(),
              toy.getComponent<platform::BoxCollider2D>()->instanceId());

    // It rides on him now: out of the child's reach and never counted again.
    driver.frames(10);
    EXPECT_EQ(toy.parent(), &hero.object());
    EXPECT_EQ(toy.layer(), chase::ChaseLayers::kUntouchablesLayer);
    EXPECT_FALSE(toy.getComponent<services::DraggableComponent>()->enabled());
    EXPECT_EQ(toy.transform().localPosition(), ChasingFlyingObjectsGame::kItemOnPemmo);
    // Switching the colliders off and on gives the physics a chance to report the toy as a new
    // contact while it sits on him. Neither the count nor his running may change.
    toy.getComponent<GroundObject>()->setCollidersEnabled(false);
    toy.getComponent<GroundObject>()->setCollidersEnabled(true);
    driver.frames(30);
    EXPECT_EQ(game.ProgressMax(), 0.125f + 0.875f / 4);
    EXPECT_TRUE(game.PemmoFollowsTarget()) << "nor does it trip him";
    EXPECT_FALSE(toy.child(0).activeSelf()) << "it went into his arms";
}

// Checks the pure functions first, with the roll passed in so that chance plays no part, then the
// real spawns in a scene.
TEST_F(ChaseGameTest, ToysComeAsTheLevelsTablesSay) {
    // Rolls below the chances bring two, three or a tower of eight.
    const struct {
        int difficulty;
        int roll;
        int count;
        float extra;
    } spawns[] = {
        {0, 0, 1, 0.0f},  {1, 6, 2, 1.0f},   {1, 7, 1, 0.0f},   {2, 4, 3, 1.8f},
        {4, 6, 8, 4.0f},  {4, 7, 3, 1.8f},   {4, 25, 2, 1.0f},  {4, 50, 1, 0.0f},
        {5, 59, 2, 0.8f}, {5, 34, 3, 1.44f}, {5, 9, 8, 3.2f},   {6, 16, 8, 2.8f},
        {12, 0, 8, 0.4f}, {13, 0, 8, 0.0f},  {13, 50, 2, 0.0f}, {40, 74, 2, 0.0f},
    };
    // The rows sit around the limits: at difficulty 1 a roll of 6 still brings two toys and 7 only
    // one. The extra time for 2, 3 or 8 toys is 1, 1.8 or 4 s up to difficulty 4. The later rows
    // fit a factor of (13 - difficulty) / 10, so eight toys at 6 give 4 * 0.7 = 2.8 s. From 13 on
    // it stays 0 and does not turn negative.
    for (const auto& s : spawns) {
        SCOPED_TRACE(std::to_string(s.difficulty) + " roll " + std::to_string(s.roll));
        const int count = ChasingFlyingObjectsGame::spawnCountFor(s.difficulty, s.roll);
        EXPECT_EQ(count, s.count);
        EXPECT_NEAR(ChasingFlyingObjectsGame::extraSpawnTimeFor(s.difficulty, count), s.extra,
                    1e-5f);
    }

    // In the scene at the sixth level: stacks stand two units a toy apart, each leaning a
    // little further right, and each spawn adds its stack's gap.
    platform::Random::shared().seed(5);
    SceneDriver driver;
    start(driver);
    ChasingFlyingObjectsGame& game = player(driver).game();
    game.SetDifficulty(5);
    std::set<int> sizes;
    for (int i = 0; i < 40; ++i) {
        // No frame runs inside this loop, so the spawn clock changes only by what SpawnNewObstacle
        // adds.
        const float before = game.ElapsedSpawnTime();
        const std::size_t toys = driver.engine.findObjectsOfType<GroundObject>().size();
        game.SpawnNewObstacle();
        const std::vector<GroundObject*> all = driver.engine.findObjectsOfType<GroundObject>();
        const int made = static_cast<int>(all.size() - toys);
        sizes.insert(made);
        EXPECT_NEAR(game.ElapsedSpawnTime() - before,
                    ChasingFlyingObjectsGame::extraSpawnTimeFor(5, made), 1e-4f);
        for (int k = 1; k < made; ++k) {
            // Relies on the search listing new toys after the older ones and from the bottom of
            // the stack up. If that order changed, these differences would compare the wrong
            // pairs. A single toy skips the loop.
            const platform::Vec3 below = all[toys + k - 1]->transform().position();
            const platform::Vec3 above = all[toys + k]->transform().position();
            EXPECT_FLOAT_EQ(above.y - below.y, 2.0f);
            EXPECT_GE(above.x - below.x, 0.05f);
            EXPECT_LE(above.x - below.x, 0.3f);
        }
        for (GroundObject* toy : all) {
            // Cleared immediately, so the next round starts on an empty path without needing a
            // frame.
            driver.engine.destroyImmediate(toy->object());
        }
    }
    // Equality asks for two things: no other stack size ever came, and 40 spawns with the fixed
    // seed brought each of the four.
    EXPECT_EQ(sizes, (std::set<int>{1, 2, 3, 8}));
}

TEST_F(ChaseGameTest, StickersCountTwiceTheFirstTimeAndOnceWithoutAPopupLater) {
    // The last case shows the popup, which stays up.
    const struct {
        int difficulty;
        int before;
        const char* sticker;
        int after;
        bool popup;
    } awards[] = {
        {0, 2, "chase-helicopter", 3, false}, {4, 5, "chase-ufo", 6, false},
        {5, 0, "chase-helicopter", 0, false}, {9, 0, "chase-ufo", 0, false},
        {3, 0, "chase-rocket", 2, true},
    };
    SceneDriver driver;
    start(driver);
    auto& album = stickers::StickersManager::Instance();
    ChasingFlyingObjectsGame& game = player(driver).game();
    for (const auto& a : awards) {
        SCOPED_TRACE(a.difficulty);
        // The album is shared by all the rows, so it is emptied and then filled to the row's
        // starting amount. A helicopter count of 2 becomes 3 without a popup, while a rocket count
        // of 0 becomes 2 with one.
        album.ResetData();
        for (int i = 0; i < a.before; ++i) {
            album.IncreaseStickerAmount(a.sticker);
        }
        game.SetDifficulty(a.difficulty);
        game.ShowNewSticker();
        EXPECT_EQ(album.GetStickerAmount(a.sticker), a.after);
        EXPECT_EQ(game.StickerPopupEnabled(), a.popup);
        EXPECT_EQ(driver.engine.findObjectOfType<ui::GameScreen>()->IsRewardPopupShowing(),
                  a.popup);
        if (a.difficulty >= 5) {
            // Looks at all the chase's stickers, since an award given under another name would
            // slip past the check of the row's own sticker.
            for (const stickers::Sticker& s : album.StickersForGame(stickers::Minigame::Chase)) {
                EXPECT_EQ(album.GetStickerAmount(s.name), 0) << "nothing from the sixth level";
            }
        }
    }
    // Once the popup has gone the game knows it.
    ASSERT_TRUE(player(driver).until([&] { return !game.StickerPopupEnabled(); }, 900));
}

TEST_F(ChaseGameTest, TheFirstVisitShowsTheDragAndTheFirstToyBringsTheFlyingToy) {
    SceneDriver driver;
    // False stores the tutorial as not yet done, which makes this a first visit.
    start(driver, false);
    ChasePlayer play(driver.engine);
    ChasingFlyingObjectsGame& game = play.game();
    EXPECT_FALSE(game.chasingObjectSprite->activeSelf()) << "the flying toy waits";

    // The first toy comes after a second, with a hand that acts the drag out onto the hero.
    ASSERT_TRUE(
        play.until([&] { return !driver.engine.findObjectsOfType<GroundObject>().empty(); }, 120));
    // Read just as the toy appears; the tolerance is a little more than one frame, 1/60 s or about
    // 0.017.
    EXPECT_NEAR(game.ElapsedSpawnTime(), ChasingFlyingObjectsGame::TutorialSpawnTime, 0.02f);
    auto* hand = driver.engine.findObjectOfType<ui::TutorialHand>();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->object().isChildOf(
        driver.engine.findObjectsOfType<GroundObject>().front()->object()));
    // The hand begins as a child of the toy and is handed over to the hero, so its parent tells
    // how far the drag has been acted out.
    ASSERT_TRUE(play.until([&] { return hand->object().parent() == &play.hero().object(); }, 240))
        << "carried over to the hero";

    // Received, it ends the tutorial: the flying toy flies in and the level's own gaps follow.
    ASSERT_TRUE(play.fetchToy());
    EXPECT_TRUE(services::PlayerPrefsManager::IsTutorialDoneChasingFlyingObject());
    EXPECT_TRUE(game.chasingObjectSprite->activeSelf());
    EXPECT_EQ(game.chasingObject->getComponent<platform::AnimationController>()->currentState(),
              "FlyIn");
    const std::size_t toys = driver.engine.findObjectsOfType<GroundObject>().size();
    ASSERT_TRUE(play.until(
        [&] { return driver.engine.findObjectsOfType<GroundObject>().size() > toys; }, 600));
    EXPECT_LE(game.ElapsedSpawnTime(), ChasingFlyingObjectsGame::MaxSpawnTime[0]);
    EXPECT_EQ(driver.engine.findObjectsOfType<ui::TutorialHand>().size(), 0u)
        << "no more hands (the first has gone)";
}

TEST_F(ChaseGameTest, LeavingMidCatchLeavesNothingBehind) {
    SceneDriver driver;
    start(driver);
    ChasePlayer play(driver.engine);
    ChasingFlyingObjectsGame& game = play.game();
    game.GameDuration = 2.0f;  // the level's toys in a moment
    for (int i = 0; i < 4; ++i) {
        // Handing the toys straight to the game skips the dragging; four of them are the first
        // level's full share and lead to the jump.
        game.ItemCollected(place(driver, "Skate", play.chest()));
    }
    ASSERT_TRUE(play.until([&] { return game.DidJump(); }, 240));
    // The catch's delayed award, the hero's blink and a received toy's move are under way.
    driver.tap("PauseButton");
    driver.tap("Home", "PauseMenu");
    driver.reach(scenes::SceneNames::GameSelectionMenu);
    // These 300 frames are about five seconds, far longer than the 0.35 s the award waits, so one
    // that outlived the game would show up in the album.
    driver.frames(300);
    EXPECT_EQ(stickers::StickersManager::Instance().GetStickerAmount("chase-helicopter"), 0)
        << "the award came after the game had gone";
    EXPECT_EQ(platform::Log::count(platform::LogLevel::Error), 0u);
    EXPECT_EQ(platform::Layers::byName(chase::ChaseLayers::kUntouchables), -1)
        << "the chase's layers go with it";
    // During the chase a held toy passes over the hero without contact. The collision settings
    // belong to the physics world, so the pair has to collide again once the game is left.
    EXPECT_TRUE(platform::PhysicsWorld::of(driver.engine)
                    .layersCollide(chase::ChaseLayers::kHeld, chase::ChaseLayers::kPemmo));
}

TEST_F(ChaseGameTest, PausingHoldsTheChase) {
    SceneDriver driver;
    start(driver);
    ChasePlayer play(driver.engine);
    ChasingFlyingObjectsGame& game = play.game();
    driver.frames(30);
    auto& screen = *driver.engine.findObjectOfType<ui::GameScreen>();
    driver.tap("PauseButton");
    EXPECT_TRUE(screen.IsPauseMenuShowing());
    EXPECT_EQ(driver.engine.time().timeScale(), 0.0f);
    // Sampled after the pause has begun. With a time scale of 0 nothing may creep, which is why
    // both values are compared exactly after 60 frames.
    const float progress = game.Progress();
    const float x = play.hero().transform().position().x;
    driver.frames(60);
    EXPECT_EQ(game.Progress(), progress);
    EXPECT_EQ(play.hero().transform().position().x, x);
    driver.tap("Resume");
    EXPECT_EQ(driver.engine.time().timeScale(), 1.0f);
    driver.frames(10);
    EXPECT_GT(game.Progress(), progress);

    // Sent to the background, it pauses too, and stays paused when it comes back.
    driver.engine.notifyApplicationPause(true);
    driver.frames(1);
    driver.engine.notifyApplicationPause(false);
    driver.frames(1);
    EXPECT_TRUE(screen.IsPauseMenuShowing());
}

TEST_F(ChaseGameTest, RestartAndResetTutorialStartTheLevelAgain) {
    SceneDriver driver;
    start(driver);
    ChasePlayer play(driver.engine);
    ChasingFlyingObjectsGame& game = play.game();
    ASSERT_TRUE(play.fetchToy());
    ASSERT_GT(game.ProgressMax(), 0.125f);
    // The layers are switched off by hand first; otherwise finding them enabled later would not
    // show that Restart turns them on.
    for (auto* layer : driver.engine.findObjectsOfType<services::RepeatingBackground>()) {
        layer->setEnabled(false);
    }
    game.Restart();
    // The progress is back at once, before any frame has run, while the toys are looked for only
    // after the next frame.
    EXPECT_EQ(game.ProgressMax(), 0.125f);
    EXPECT_EQ(game.Progress(), 0.0f);
    driver.frames(1);
    EXPECT_TRUE(platform::Log::contains(platform::LogLevel::Info, "Restart"));
    EXPECT_TRUE(driver.engine.findObjectsOfType<GroundObject>().empty());
    for (auto* layer : driver.engine.findObjectsOfType<services::RepeatingBackground>()) {
        EXPECT_TRUE(layer->enabled());
    }
    game.ResetTutorial();
    // The stored setting is cleared too, not just the running game's state, so a later visit would
    // show the tutorial again.
    EXPECT_FALSE(services::PlayerPrefsManager::IsTutorialDoneChasingFlyingObject());
    EXPECT_FALSE(game.chasingObjectSprite->activeSelf());
}

}  // namespace
