// The ride's controller: levels, spawning, catches, falls, the ramp count, stickers and pause.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "DownhillDriver.h"
#include "games/downhill/BouncingObject.h"
#include "games/downhill/FlyingObject.h"
#include "platform/Log.h"
#include "platform/MathUtil.h"
#include "platform/render/SpriteRenderer.h"

using downhill::CartState;
using downhill::DownhillDrivingGame;
using platform::MathUtil;

namespace {

// Drives the ride's controller through a test driver: a test sets a level, hands catches, bumps or
// taps to the game, lets frames run, then reads the game's fields, the progress bar and the
// sticker album. The catches follow one path. They fill the bar, and about a second after the last
// one needed the level ends. If that level's sticker is already owned the next level starts at
// once; otherwise shouldShowRewardPopup is raised, the popup waits for an empty road and for any
// earlier popup, the sticker is counted as it opens, and the level rises when it closes.
TEST_F(DownhillTest, EachLevelAddsOneKindAndAfterTheLastComesTheFirstAgain) {
    DownhillDriver d(1280, 800, true, true);  // every sticker owned: no popups
    d.quiet();
    DownhillDrivingGame& game = d.game();
    for (int level = 0; level < DownhillDrivingGame::kLevels; ++level) {
        SCOPED_TRACE(level);
        game.SetDifficultyForLevel(level);
        EXPECT_EQ(game.level, level);
        ASSERT_EQ(game.availableStickersToCollect.size(), static_cast<std::size_t>(level + 1));
        EXPECT_EQ(game.availableStickersToCollect.back(),
                  DownhillDrivingGame::stickerUnlockOrder[static_cast<std::size_t>(level)]);
        // Obstacles start at level 3. There the chance is 0.3 + 0.35 * 3/12 = 0.3875, and at level
        // 10 it is 0.3 + 0.35 * 10/12, about 0.59.
        const float obstacles =
            level < 3 ? 0.0f : MathUtil::lerp(0.3f, 0.65f, static_cast<float>(level) / 12.0f);
        EXPECT_FLOAT_EQ(game.spawnObstacleProbability, obstacles);
        // Speed and spacing use level + 1 over 11, so level 0 already sits one step in (MinSpeed
        // about 3.09) and level 10 reaches the far ends exactly: speeds 4 to 5, spawn distances
        // 2.5 to 3.
        const float t = static_cast<float>(level + 1) / 11.0f;
        EXPECT_FLOAT_EQ(game.MinSpeed, MathUtil::lerp(3, 4, t));
        EXPECT_FLOAT_EQ(game.MaxSpeed, MathUtil::lerp(3.5f, 5, t));
        EXPECT_FLOAT_EQ(game.MinSpawnDistance, MathUtil::lerp(4, 2.5f, t));
        EXPECT_FLOAT_EQ(game.MaxSpawnDistance, MathUtil::lerp(4, 3, t));
    }

    // Level 10 completed: eleven catches, and a second later the ride starts over at level 0.
    for (int i = 0; i < DownhillDrivingGame::kLevels; ++i) {
        // Catches are counted, not different kinds: eleven basketballs complete a level that
        // offers eleven kinds.
        d.caught("basketball");
    }
    EXPECT_EQ(game.level, 10);
    // Stopping two frames short of a second and then running four more brackets the moment the
    // level changes, so both too early and too late a change fail.
    d.frames(kSecond - 2);
    EXPECT_EQ(game.level, 10) << "the bar fills first";
    d.frames(4);
    EXPECT_EQ(game.level, 0);
    // The wrap must restore level 0 as a whole: one kind on offer, no obstacles and no catches
    // carried over from level 10.
    EXPECT_EQ(game.availableStickersToCollect, std::vector<std::string>{"downhill-basketball"});
    EXPECT_EQ(game.spawnObstacleProbability, 0.0f);
    EXPECT_TRUE(game.collectedStickers.empty());
    EXPECT_FALSE(d.screen().IsRewardPopupShowing());
}

TEST_F(DownhillTest, KindsComeRoundInTurnAndTheLastCatchIsAlwaysTheNewKind) {
    DownhillDriver d;
    d.quiet();
    DownhillDrivingGame& game = d.game();
    game.SetDifficultyForLevel(1);
    // A spawn that yields no object becomes the word "nothing", so it shows up as a failed
    // comparison and not as a null dereference.
    const auto spawned = [&game] {
        platform::SceneObject* o = game.SpawnNewObject();
        return o != nullptr ? o->name() : std::string("nothing");
    };
    EXPECT_EQ(spawned(), "basketball(Clone)") << "none caught yet: the list goes round";
    EXPECT_EQ(spawned(), "football(Clone)");
    EXPECT_EQ(spawned(), "basketball(Clone)");
    // Level 1 needs two catches, so after this one a single catch remains and the choice no longer
    // follows the turn.
    d.caught("basketball");
    // One to go: whatever is next in the list, the one that can end the level is the football.
    EXPECT_EQ(spawned(), "football(Clone)");
    // This second football is the telling one: by turn alone, a basketball would follow the
    // football just spawned.
    EXPECT_EQ(spawned(), "football(Clone)");
    EXPECT_EQ(platform::Log::count(platform::LogLevel::Error), 0u);
}

TEST_F(DownhillTest, WithEveryStickerOwnedTheLevelGoesOnWithoutAPopupAndThingsKeepComing) {
    DownhillDriver d(1280, 800, true, true);
    DownhillDrivingGame& game = d.game();
    // The opening is over before the level is set, so the one-second wait below is measured on a
    // ride already under way.
    d.untilDriving();
    game.SetDifficultyForLevel(1);
    d.caught("basketball");
    d.caught("football");
    EXPECT_FLOAT_EQ(d.barFill(), 1.0f);
    d.frames(kSecond - 2);
    EXPECT_EQ(game.level, 1) << "the bar fills first";
    d.frames(4);
    EXPECT_EQ(game.level, 2) << "a second after the last catch";
    EXPECT_FALSE(d.screen().IsRewardPopupShowing());
    EXPECT_FALSE(game.shouldShowRewardPopup);

    // Nothing caught now, yet new things keep coming: more than the level needs.
    std::set<std::uint64_t> seen;
    for (int i = 0; i < 16 * kSecond; ++i) {
        d.frames(1);
        for (platform::SceneObject* o : d.engine().findAllWithTag("object")) {
            seen.insert(o->instanceId());
        }
    }
    // Level 2 offers three kinds, so at least four different objects must have appeared.
    EXPECT_GT(seen.size(), game.availableStickersToCollect.size());
}

TEST_F(DownhillTest, TheLevelsStickerShowsOnlyOnceTheRoadIsClear) {
    DownhillDriver d;
    DownhillDrivingGame& game = d.game();
    d.untilDriving();
    d.quiet();
    // Far ahead, where the cart will not reach it during the test.
    platform::SceneObject& rock = d.place(*downhill::DownhillTemplates::obstacles()[0], 60, 0.3f);
    d.caught("basketball");
    EXPECT_FLOAT_EQ(d.barFill(), 1.0f) << "1 of 1";
    // Two frames beyond the second the bar takes: the popup is now due, but the rock holds it
    // back.
    d.frames(kSecond + 2);
    EXPECT_TRUE(game.shouldShowRewardPopup);
    // The flag and the popup are separate states. During these ten frames the flag stays raised
    // while neither the popup nor the album changes.
    d.frames(10);
    EXPECT_FALSE(d.screen().IsRewardPopupShowing()) << "a rock is still on the road";
    EXPECT_EQ(d.amount("downhill-basketball"), 0);
    // With the rock gone nothing tagged as an obstacle is left, and two frames are enough for the
    // waiting popup to open.
    d.engine().destroy(rock);
    d.frames(2);
    EXPECT_TRUE(d.screen().IsRewardPopupShowing());
    EXPECT_EQ(d.amount("downhill-basketball"), 1) << "counted as the popup shows";
    // The level is read only after the popup has closed, since closing it is what moves the ride
    // on. The limit of 20 seconds keeps a popup that never closes from hanging the test.
    ASSERT_TRUE(d.until([&] { return !d.screen().IsRewardPopupShowing(); }, 20 * kSecond));
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(d.amount("downhill-basketball"), 1);
}

TEST_F(DownhillTest, APauseTapPausesWithoutAJumpAndTapsWaitWhilePausedOrRewarded) {
    DownhillDriver d;
    DownhillDrivingGame& game = d.game();
    d.untilDriving();
    d.quiet();
    d.scene.tap("PauseButton");
    EXPECT_TRUE(game.isShowingPausePopup);
    EXPECT_TRUE(d.screen().IsPauseMenuShowing());
    EXPECT_EQ(d.engine().time().timeScale(), 0.0f);
    EXPECT_EQ(d.cart().state, CartState::DriveFF) << "the pause tap is no jump";
    // With the time scale at 0 the cart is still there to receive a tap, so its state is checked
    // again to show that the tap was ignored.
    d.tapRoad();
    EXPECT_EQ(d.cart().state, CartState::DriveFF);
    d.scene.tap("Resume");
    EXPECT_FALSE(game.isShowingPausePopup);
    EXPECT_EQ(d.engine().time().timeScale(), 1.0f);

    // The reward popup up: taps wait too, and the pause button does nothing.
    d.caught("basketball");
    // Three seconds leave room for the one second of bar filling and for the road to become empty
    // before the popup opens.
    ASSERT_TRUE(d.until([&] { return d.screen().IsRewardPopupShowing(); }, 3 * kSecond));
    d.tapRoad();
    d.frames(30);
    // Only the jump is ruled out here; the test does not tie the cart to one particular state
    // while the popup is up.
    EXPECT_NE(d.cart().state, CartState::JumpFF);
    d.scene.tap("PauseButton");
    EXPECT_FALSE(game.isShowingPausePopup);
    ASSERT_TRUE(d.until([&] { return !d.screen().IsRewardPopupShowing(); }, 20 * kSecond));
    d.untilDriving();
    d.tapRoad();
    EXPECT_EQ(d.cart().state, CartState::JumpFF) << "and once it has gone, a tap jumps again";

    // Sent to the background, the ride pauses as by the pause button.
    d.engine().notifyApplicationPause(true);
    d.frames(1);
    EXPECT_TRUE(game.isShowingPausePopup);
    d.engine().notifyApplicationPause(false);
    d.frames(1);
    EXPECT_TRUE(d.screen().IsPauseMenuShowing()) << "coming back does not resume by itself";
}

TEST_F(DownhillTest, FromLevelSixFiveCatchesInARowBringTheRampAndABumpStartsTheCountAgain) {
    DownhillDriver d;
    d.quiet();
    DownhillDrivingGame& game = d.game();
    d.untilDriving();

    // Level 5 needs six catches, so these five do not complete it and the only question is whether
    // a row of five brings a ramp.
    game.SetDifficultyForLevel(5);
    for (int i = 0; i < 5; ++i) {
        d.caught("basketball");
    }
    EXPECT_FALSE(game.spawnRampNext) << "no ramp before level 6";

    game.SetDifficultyForLevel(6);
    // Both the catches and the row are emptied by hand, so nothing from the five catches above can
    // count towards level 6.
    game.collectedStickers.clear();
    game.numberOfCollectedObjectsWithoutMiss = 0;
    for (int i = 0; i < 4; ++i) {
        d.caught("basketball");
    }
    EXPECT_FALSE(game.spawnRampNext);
    // A bump sets the row back to 0. Four catches before it and four after make eight in all, yet
    // no five in a row, so the ramp must wait for the ninth.
    game.OnObjectBumped(d.cart().object());
    EXPECT_EQ(game.numberOfCollectedObjectsWithoutMiss, 0);
    for (int i = 0; i < 4; ++i) {
        d.caught("football");
    }
    EXPECT_FALSE(game.spawnRampNext) << "four since the bump";
    d.caught("football");
    EXPECT_TRUE(game.spawnRampNext);
    // Earning the ramp uses up the row, so the next ramp needs five fresh catches.
    EXPECT_EQ(game.numberOfCollectedObjectsWithoutMiss, 0);

    // The next spawn is the ramp, and the cart crouches for it.
    game.spawnNewObjectsAndObstacles = true;
    // A negative distance makes a spawn due straight away, without driving the usual stretch
    // first.
    game.distanceTillNextSpawn = -1;
    d.frames(2);
    EXPECT_FALSE(game.spawnRampNext);
    EXPECT_NE(d.engine().find("Ramp(Clone)"), nullptr);
    // Spawning the ramp also locks jumping, and Jump() reports the refusal by returning false.
    EXPECT_TRUE(d.cart().disableJumping);
    EXPECT_FALSE(d.cart().Jump()) << "taps wait for the ramp";
}

TEST_F(DownhillTest, AFallLosesTheLevelsProgressAndTheCartComesBackBlinking) {
    DownhillDriver d;
    d.quiet();
    DownhillDrivingGame& game = d.game();
    d.untilDriving();
    game.SetDifficultyForLevel(2);
    d.caught("basketball");
    d.caught("football");
    // Level 2 needs three catches; two of them fill the bar to 2/3, which gives the fall something
    // to take away.
    EXPECT_NEAR(d.barFill(), 2.0f / 3.0f, 1e-5f);

    // The obstacle stands low and a short way ahead, so the cart runs into it by itself and the
    // fall comes about through real contact.
    d.place(*downhill::DownhillTemplates::obstacles()[0], 6, 0.3f);
    ASSERT_TRUE(d.until([&] { return d.cart().didFall; }, 3 * kSecond));
    EXPECT_EQ(d.cart().state, CartState::FallFF);
    // A fall empties the bar and the list of catches but keeps the level, so the child repeats
    // level 2 and does not drop back to level 0.
    EXPECT_EQ(d.barFill(), 0.0f);
    EXPECT_EQ(game.level, 2);
    EXPECT_TRUE(game.collectedStickers.empty());
    EXPECT_FALSE(game.isCameraFollowingPlayerObject);
    EXPECT_TRUE(d.engine().find("EmptyCart") != nullptr) << "the empty cart is left standing";

    ASSERT_TRUE(d.until([&] { return !d.cart().didFall; }, 5 * kSecond));
    // Viewport x 0 is the left edge of the view. The camera has stopped following, so the cart can
    // restart out of sight and drive back in.
    const float left = game.cameraComponent->viewportToWorldPoint({0, 0, 0}).x;
    EXPECT_LT(d.cart().transform().position().x, left) << "restarted behind the view";
    EXPECT_TRUE(d.cart().isInvincible);
    // Collecting the alpha values in a set demands exactly two of them: a steady sprite would give
    // one, a gradual fade many.
    std::set<float> alphas;
    for (int i = 0; i < 30; ++i) {
        d.frames(1);
        alphas.insert(
            d.cart().animator()->object().getComponent<platform::SpriteRenderer>()->color().a);
    }
    EXPECT_EQ(alphas, (std::set<float>{0.5f, 1.0f})) << "blinking";
    // The protection has to end by itself within these three seconds; the camera picks the cart up
    // again separately, once it has caught up.
    d.frames(3 * kSecond);
    EXPECT_FALSE(d.cart().isInvincible);
    ASSERT_TRUE(d.until([&] { return game.isCameraFollowingPlayerObject; }, 6 * kSecond))
        << "the cart catches up with the view";
    EXPECT_EQ(game.level, 2);
}

TEST_F(DownhillTest, TheSpecialObjectCountsTwiceTheFirstTimeAndLeavesTheLevelAsItWas) {
    DownhillDriver d;
    d.quiet();
    DownhillDrivingGame& game = d.game();
    d.untilDriving();
    game.SetDifficultyForLevel(6);
    d.caught("basketball");
    const float bar = d.barFill();
    // The object is placed far ahead and high up, out of the cart's reach, so the direct call
    // below is the only catch.
    platform::SceneObject& star = d.place(downhill::DownhillTemplates::special(), 40, 30);
    game.OnObjectCollected(star);
    EXPECT_EQ(d.amount("downhill-specialflying"), 2);
    EXPECT_TRUE(d.screen().IsRewardPopupShowing());
    EXPECT_EQ(game.level, 6);
    // The special object is no part of the level's count: the one basketball still stands alone,
    // and the bar keeps its value.
    EXPECT_EQ(game.NumberOfCollectedObjects(), 1);
    EXPECT_EQ(d.barFill(), bar);
    ASSERT_TRUE(d.until([&] { return !d.screen().IsRewardPopupShowing(); }, 20 * kSecond));
    EXPECT_EQ(game.level, 6) << "no level increase";

    // The amount went from 0 to 2 with the first one; now that it is owned, each further one adds
    // 1, giving 3.
    game.OnObjectCollected(d.place(downhill::DownhillTemplates::special(), 40, 30));
    EXPECT_EQ(d.amount("downhill-specialflying"), 3);
    EXPECT_FALSE(d.screen().IsRewardPopupShowing()) << "owned: one more, no popup";
}

// Mended: a second catch within the second the bar takes used to complete the level again,
// skipping the next level and awarding its sticker unearned.
TEST_F(DownhillTest, TwoCatchesInTheLastSecondRaiseTheLevelOnce) {
    DownhillDriver d;
    d.quiet();
    DownhillDrivingGame& game = d.game();
    auto& album = stickers::StickersManager::Instance();
    // Owning the stickers of levels 0 and 1 means that completing level 1 opens no popup and leads
    // straight to level 2 after the bar's second.
    album.IncreaseStickerAmount("downhill-basketball");
    album.IncreaseStickerAmount("downhill-football");
    d.untilDriving();
    game.SetDifficultyForLevel(1);
    d.caught("basketball");
    d.caught("football");
    // Twenty frames lie well inside the second that the bar takes, so the next catch lands between
    // the completion and the level change.
    d.frames(20);
    d.caught("basketball");  // one more, the level already complete
    // Two seconds are enough for a second completion to show itself, had the extra catch started
    // one: the level would then stand at 3.
    d.frames(2 * kSecond);
    EXPECT_EQ(game.level, 2);
    EXPECT_FALSE(game.shouldShowRewardPopup);
    EXPECT_FALSE(d.screen().IsRewardPopupShowing());
    EXPECT_EQ(d.amount("downhill-paperplane"), 0) << "not won yet";
}

// Mended: the level's popup, due while the special object's popup still showed, was dropped
// ("Already showing reward popup!") and the level never ended.
TEST_F(DownhillTest, TheLevelsPopupWaitsForTheSpecialObjectsPopup) {
    DownhillDriver d;
    d.quiet();
    DownhillDrivingGame& game = d.game();
    d.untilDriving();
    platform::SceneObject& star = d.place(downhill::DownhillTemplates::special(), 40, 30);
    game.OnObjectCollected(star);
    // Removing the object empties the road, so the first popup is the only thing the level's popup
    // can be waiting for.
    d.engine().destroy(star);
    ASSERT_TRUE(d.screen().IsRewardPopupShowing());
    d.caught("basketball");
    d.frames(kSecond + 10);
    EXPECT_TRUE(game.shouldShowRewardPopup) << "still waiting";
    EXPECT_EQ(d.amount("downhill-basketball"), 0);
    // One popup follows another, so whether a popup is showing cannot tell them apart. The album
    // can: the basketball is counted just as its own popup opens.
    ASSERT_TRUE(d.until([&] { return d.amount("downhill-basketball") == 1; }, 20 * kSecond));
    EXPECT_TRUE(d.screen().IsRewardPopupShowing()) << "its own popup, after the first";
    ASSERT_TRUE(d.until([&] { return !d.screen().IsRewardPopupShowing(); }, 20 * kSecond));
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(d.amount("downhill-specialflying"), 2);
}

TEST_F(DownhillTest, TheHandShowsHowToJumpAndHowToDoubleJumpUntilEachIsDone) {
    DownhillDriver d;
    d.quiet();
    DownhillDrivingGame& game = d.game();
    platform::SceneObject* hand = d.engine().find("TutorialHand");
    // The hand is dereferenced throughout the rest of the test, so a missing one has to stop it
    // here.
    ASSERT_NE(hand, nullptr) << "level 0 shows the jump hint";
    EXPECT_TRUE(game.isShowingJumpTutorial);
    d.frames(90);
    EXPECT_NE(hand->transform().localScale().x, 1.0f) << "pulsing";
    d.caught("basketball");
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_TRUE(game.IsJumpTutorialComplete());

    // Level 2 and its paper plane: the double jump hint, until a flying thing is caught.
    game.SetDifficultyForLevel(2);
    // Two of level 2's three catches are filled in directly, which makes the next spawn the last
    // one needed and so the level's new kind.
    game.collectedStickers = {"downhill-basketball", "downhill-football"};
    game.SpawnNewObject();  // the last one to catch: the paper plane
    EXPECT_TRUE(game.isShowingDoubleJumpTutorial);
    EXPECT_TRUE(hand->activeSelf());
    d.caught("basketball");
    EXPECT_TRUE(game.isShowingDoubleJumpTutorial) << "a ball is no flying thing";
    d.caught("paperplane");
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_TRUE(game.IsDoubleJumpTutorialComplete());
}

// A build whose catalogue lacks the first level's sticker and whose sounds lack the cart's
// driving loop: the ride goes on regardless (silent cart, no popup, the next level).
TEST_F(DownhillTest, AMissingStickerOrDrivingSoundLeavesTheRideGoingOn) {
    namespace fs = std::filesystem;
    const fs::path real = PEMMO_TEST_ASSET_DIR;
    const fs::path assets = SceneDriver::dataDir() / "assets";
    // remove_all deletes symbolic links themselves and does not follow them, so links left by an
    // earlier run can go without touching the real assets.
    fs::remove_all(SceneDriver::dataDir());
    fs::create_directories(assets / "data");
    // The media folders are only linked; the data folder is a real one, because two of its files
    // are rewritten below.
    for (const char* kind : {"atlases", "fonts", "music", "sounds", "videos"}) {
        if (fs::exists(real / kind)) {
            fs::create_directory_symlink(real / kind, assets / kind);
        }
    }
    fs::copy_file(real / "data" / "InterfaceColors.json", assets / "data" / "InterfaceColors.json");
    // Copies one JSON file into the test's assets, leaving out the entries of the given list whose
    // key equals the name. The temporary stream closes at the end of its statement, so the file is
    // complete before the engine reads it.
    const auto without = [&](const char* file, const char* list, const char* key,
                             const char* name) {
        std::ifstream in(real / "data" / file);
        nlohmann::json json = nlohmann::json::parse(in);
        auto& entries = json.at(list);
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&](const nlohmann::json& e) { return e.at(key) == name; }),
                      entries.end());
        std::ofstream(assets / "data" / file) << json.dump();
    };
    without("StickersList.json", "Stickers", "name", "downhill-basketball");
    without("GameSounds.json", "soundEffects", "name", "downhill-cartground-loop");

    // The album is a shared instance, so it is reset before the engine starts; one left by an
    // earlier test could still hold the full catalogue.
    stickers::StickersManager::resetInstance();
    platform::EngineConfig config;
    config.assetDir = assets;
    config.dataDir = SceneDriver::dataDir() / "data";
    fs::create_directories(config.dataDir);
    {
        // The engine lives in a block of its own so that it is gone before the album is reset
        // again for the tests that follow.
        platform::Engine engine(config);
        scenes::SceneCatalog::registerAll(engine.scenes());
        // A fixed seed makes the random choices repeat from run to run.
        platform::Random::shared().seed(1);
        engine.startScene(scenes::SceneNames::DownhillDrivingGame);
        const auto frames = [&engine](int n) {
            for (int i = 0; i < n; ++i) {
                engine.step(SceneDriver::kFrame);
            }
        };
        frames(3 * kSecond);
        auto& game = *engine.findObjectOfType<DownhillDrivingGame>();
        auto& cart = *engine.findObjectOfType<downhill::DownhillCart>();
        EXPECT_EQ(cart.state, CartState::DriveFF) << "driving, silently";
        // Pausing and resuming are tried as well, since the cart has no driving loop to stop and
        // start again.
        game.PauseGame();
        game.UnpauseGame();
        game.spawnNewObjectsAndObstacles = false;
        platform::SceneObject& ball =
            engine.instantiate(*downhill::DownhillTemplates::collectable("basketball"));
        game.OnObjectCollected(ball);
        engine.destroy(ball);
        // Level 0 needs one catch; two seconds cover the bar's second with time to spare, and the
        // level must rise with no popup ever closing.
        frames(2 * kSecond);
        EXPECT_EQ(game.level, 1) << "no popup to wait for";
        EXPECT_FALSE(engine.findObjectOfType<ui::GameScreen>()->IsRewardPopupShowing());
    }
    stickers::StickersManager::resetInstance();
}

// The game looks the same at every screen shape: the ground along the bottom, the cart at 30 %
// of the width with room above it, new things appearing just beyond the right edge.
TEST_F(DownhillTest, TheRideFitsEveryScreenShape) {
    // The shapes run from 4:3 (1024 by 768) through 16:10 to a long phone screen of about 2.17 to
    // 1.
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1280, 800}, std::pair{2340, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        DownhillDriver d(w, h);
        d.untilDriving();
        const platform::Camera& camera = *d.game().cameraComponent;
        // Viewport coordinates run from 0 to 1 across the view, so one set of bounds serves all
        // three sizes.
        const platform::Vec3 cart = camera.worldToViewportPoint(d.cart().transform().position());
        EXPECT_NEAR(cart.x, 0.3f, 0.02f);
        EXPECT_GT(cart.y, 0.15f) << "ground below the cart";
        EXPECT_LT(cart.y, 0.3f) << "and the sky above";
        const platform::Vec3 spawn =
            camera.worldToViewportPoint(d.game().skySpawnTarget->transform().position());
        // Above 1 the spawn point is out of sight, so things do not pop into view; below 1.25 they
        // still arrive soon.
        EXPECT_GT(spawn.x, 1.0f);
        EXPECT_LT(spawn.x, 1.25f);
        // The distance between the view's left and right edges in world units: the narrowest shape
        // too must show at least 17.9 of them.
        const float width =
            camera.viewportToWorldPoint({1, 0, 0}).x - camera.viewportToWorldPoint({0, 0, 0}).x;
        EXPECT_GE(width, 17.9f);
    }
}

}  // namespace
