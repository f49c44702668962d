/*
 * Plays the Car game's menu from car choice to board and back through CarBoard, which runs the
 * real scene frame by frame. Stickers are the shared state: a test puts them in the album before
 * it opens the scene, and the number owned decides which cars and backgrounds are open. Finished
 * boards are mostly announced to the menu directly rather than driven, so rewards and corner
 * counts can be checked quickly. The later tests take away levels or the whole level list, and
 * look at the layout on several screen shapes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CarBoard.h"
#include "games/car/BoardBackground.h"
#include "games/car/RoadDrawingCarLevelList.h"
#include "games/car/RoadDrawingGameProgressHelper.h"
#include "platform/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/Text.h"
#include "stickers/Minigame.h"
#include "ui/GameScreen.h"
#include "ui/ProgressIndicator.h"

using car::RoadDrawingGameState;
using car::RoadDrawingMenuState;

namespace {

// Each test makes its own CarBoard, some of them several in turn, so the helpers are static and
// take the board they work on.
class RoadDrawingMenuTest : public ::testing::Test {
protected:
    TestDataFolder dataFolder_;  // first: it goes after the drivers

    // Adds stickers one at a time, as the album has them earned; {"car-cabrio", 3} makes three
    // calls. Callers run it after the CarBoard is made and before the scene opens, so that the
    // menu finds them when it starts.
    static void own(std::initializer_list<std::pair<const char*, int>> stickers) {
        auto& album = stickers::StickersManager::Instance();
        for (const auto& [name, amount] : stickers) {
            for (int i = 0; i < amount; ++i) {
                album.IncreaseStickerAmount(name);
            }
        }
    }
    // The result is dereferenced unchecked, so the scene must already be open.
    static ui::GameScreen& screen(CarBoard& b) {
        return *b.game.engine.findObjectOfType<ui::GameScreen>();
    }
    // The board tells the menu it is done, as it does after a drive into the finish.
    static void completeBoard(CarBoard& b) {
        // Raises the event without a drive, so the board's state does not matter here; the two
        // frames let what the menu starts in answer take effect.
        b.board().onGameComplete.invoke(b.board().object());
        b.game.frames(2);
    }
    // Open takes both signs: the button accepts taps and its second child, shown on a locked car,
    // is off. A false answer means that at least one of them says locked.
    static bool unlocked(platform::SceneObject& button) {
        return button.getComponent<platform::Button>()->interactable() &&
               !button.child(1).activeSelf();
    }
};

TEST_F(RoadDrawingMenuTest, CarsAndBackgroundsUnlockByTheCarStickersOwned) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<const char*, int>> owned;
        int unlocked;
        const char* counter;
    };
    // One car is open from the start and each different car sticker opens one more, up to five.
    // The last case owns 2 + 1 + 1 + 3 + 1 = 8 car stickers, yet counts 5/5: repeats count once
    // and the chase sticker not at all.
    const Case cases[] = {
        {"none", {}, 1, "0/5"},
        {"the van's", {{"car-van", 1}}, 2, "1/5"},
        {"every car's, some twice, and others'",
         {{"car-van", 2},
          {"car-car", 1},
          {"car-jeep", 1},
          {"car-cabrio", 3},
          {"car-racingcar", 1},
          {"chase-rocket", 2}},
         5,
         "5/5"},
    };
    for (const Case& c : cases) {
        CarBoard b;
        own(c.owned);
        b.open();
        EXPECT_EQ(b.menu().gameState(), RoadDrawingMenuState::CarSelection) << c.what;
        EXPECT_EQ(car::RoadDrawingGameProgressHelper::instance().UnlockedCars(), c.unlocked)
            << c.what;
        EXPECT_EQ(b.menu().albumCounterText->text(), c.counter) << c.what;
        platform::SceneObject& cars = *b.menu().carSelectionUIObject;
        platform::SceneObject& boards = *b.menu().backgroundSelectionUIObject;
        for (int i = 0; i < 5; ++i) {
            // With 2 unlocked, indices 0 and 1 are open and 2 to 4 locked; cars and backgrounds
            // follow the same rule.
            const bool open = i < c.unlocked;
            EXPECT_EQ(unlocked(cars.child(static_cast<std::size_t>(i))), open)
                << c.what << ", car " << i;
            platform::SceneObject& board = boards.child(static_cast<std::size_t>(i));
            // A background button's children are told apart by position: 0 the picture, faded to
            // 0.3 while locked, 1 the mark of the one picked, 2 what covers a locked one.
            // Reordering them in the scene breaks these checks.
            EXPECT_EQ(board.child(2).activeSelf(), !open) << c.what << ", background " << i;
            EXPECT_EQ(board.child(0).getComponent<platform::Image>()->color().a, open ? 1.0f : 0.3f)
                << c.what << ", background " << i;
            EXPECT_EQ(board.child(1).activeSelf(), i == c.unlocked - 1)
                << c.what << ": the newest background is the one picked";
        }
        EXPECT_EQ(b.board().gameState(), RoadDrawingGameState::Waiting) << c.what;
        EXPECT_FALSE(b.board().carObject->activeSelf()) << c.what << ": the board is hidden";
    }
}

TEST_F(RoadDrawingMenuTest, AFirstFinishedSeriesEarnsItsStickerAndOpensTheNextCar) {
    CarBoard b;
    b.play("Van");
    ASSERT_EQ(b.menu().gameState(), RoadDrawingMenuState::Game);
    ui::ProgressIndicator& bar = *b.menu().gameProgressIndicator;
    EXPECT_TRUE(bar.object().activeInHierarchy());
    // The van's series is three boards, with 0, 1 and 2 corners. The first two completions only
    // add a corner; the third earns the sticker, which is why the amount is still checked as 0
    // just before it.
    completeBoard(b);
    EXPECT_EQ(b.board().currentCornerCount(), 1);
    completeBoard(b);
    EXPECT_EQ(b.board().currentCornerCount(), 2);
    EXPECT_EQ(stickers::StickersManager::Instance().GetStickerAmount("car-van"), 0);
    completeBoard(b);
    EXPECT_EQ(stickers::StickersManager::Instance().GetStickerAmount("car-van"), 1)
        << "counted and saved before the popup shows";
    EXPECT_TRUE(screen(b).IsRewardPopupShowing());
    EXPECT_FALSE(b.board().enabled()) << "the board rests while the sticker is shown";
    // The limit keeps a popup that never closes from hanging the test; the assertion after the
    // loop then reports it.
    for (int i = 0; i < 900 && screen(b).IsRewardPopupShowing(); ++i) {
        b.game.frames(1);
    }
    ASSERT_FALSE(screen(b).IsRewardPopupShowing());
    b.game.frames(2);
    EXPECT_EQ(b.menu().gameState(), RoadDrawingMenuState::CarSelection);
    EXPECT_TRUE(b.board().enabled());
    EXPECT_EQ(b.menu().albumCounterText->text(), "1/5");
    EXPECT_TRUE(unlocked(b.menu().carSelectionUIObject->child(1))) << "the car is open";
    // One sticker opens two backgrounds, indices 0 and 1, and the newest is picked.
    EXPECT_EQ(b.menu().selectedBackground(), 1) << "and the beach picked for it";
    EXPECT_EQ(b.menu().backgroundObject->theme(), "board-beach");

    // The saved progress is what a fresh start reads.
    stickers::StickersManager::resetInstance();
    EXPECT_EQ(stickers::StickersManager::Instance().GetStickerAmount("car-van"), 1);
}

TEST_F(RoadDrawingMenuTest, AFinishedCarPlaysOnWithOneMoreCornerEachBoardAndNoReward) {
    CarBoard b;
    own({{"car-van", 1}});
    b.play("Van");
    EXPECT_FALSE(b.menu().gameProgressIndicator->object().activeInHierarchy())
        << "no progress bar for a car already won";
    EXPECT_EQ(b.board().currentCornerCount(), 0);
    // Starting from 0, each finished board adds a corner until five, where the count stays: the
    // seven completions give 1, 2, 3, 4, 5, 5, 5.
    for (const int corners : {1, 2, 3, 4, 5, 5, 5}) {
        completeBoard(b);
        EXPECT_EQ(b.board().currentCornerCount(), corners);
        EXPECT_FALSE(screen(b).IsRewardPopupShowing());
        EXPECT_EQ(b.menu().gameState(), RoadDrawingMenuState::Game);
    }
    EXPECT_EQ(stickers::StickersManager::Instance().GetStickerAmount("car-van"), 1);
}

TEST_F(RoadDrawingMenuTest, OnlyALevelStartingWithoutCornersShowsTheHint) {
    {
        // The block ends this driver before the next one is made, as both work on the one
        // StickersManager instance.
        CarBoard van;
        van.play("Van");
        van.game.frames(95);
        EXPECT_TRUE(van.board().isTutorialShowing());
    }
    CarBoard car;
    own({{"car-van", 1}});
    car.play("Car");
    EXPECT_EQ(car.board().currentCornerCount(), 1);
    // Waits well past the 95 frames in which the van's hint had appeared, so a missing hint cannot
    // be one that is merely late.
    car.game.frames(150);
    EXPECT_FALSE(car.board().isTutorialShowing());
}

TEST_F(RoadDrawingMenuTest, TheLevelListFollowsTheCatalogueCarByCar) {
    CarBoard b;
    b.open();
    const car::RoadDrawingCarLevelList& list = b.menu().levelList();
    const std::vector<stickers::Sticker> stickersOfCars =
        stickers::StickersManager::Instance().StickersForGame(stickers::Minigame::Car);
    // The sizes are asserted first because the loop indexes the levels, the stickers, the car
    // types and the themes with the same i; the order of one must match the order of the others.
    ASSERT_EQ(list.Levels.size(), 5u);
    ASSERT_EQ(stickersOfCars.size(), 5u);
    const auto& themes = car::BoardBackground::themes();
    for (std::size_t i = 0; i < 5; ++i) {
        const auto& level = list.Levels[i];
        EXPECT_EQ(level.carType, car::kCarTypes[i]) << level.name;
        EXPECT_EQ(level.rewardStickerName, stickersOfCars[i].name) << level.name;
        EXPECT_EQ(level.levelBackground, themes[i]) << level.name;
        EXPECT_FALSE(level.levelsAndCorners.empty()) << level.name;
        // The car's button picks the car of its level.
        b.menu().SelectCar(b.menu().carSelectionUIObject->child(i).name());
        EXPECT_EQ(b.menu().SelectedCarIndex(), static_cast<int>(i)) << level.name;
        // Back to the car choice, so that the next pick starts from there.
        b.menu().OnCloseButtonPressed();
        b.game.frames(2);
    }
    EXPECT_EQ(list.Levels.front().levelsAndCorners.front(), 0) << "the first board shows the way";
}

TEST_F(RoadDrawingMenuTest, MissingLevelsBackgroundsAndStickersAreLoggedAndSkipped) {
    CarBoard b;
    b.open();
    // Cleared once the scene is open, so the messages found below, and the count of errors at the
    // end, come from these calls alone.
    platform::Log::clear();
    // Shortens the menu's own list in place, leaving only level 0; the Jeep and background 3 then
    // have no level to find.
    b.menu().levelList().Levels.resize(1);
    b.menu().SelectCar("Jeep");
    b.game.frames(2);
    EXPECT_EQ(b.menu().SelectedCarIndex(), -1);
    EXPECT_EQ(b.menu().gameState(), RoadDrawingMenuState::CarSelection);
    EXPECT_TRUE(platform::Log::contains(platform::LogLevel::Warning, "No level for the car Jeep"));

    b.menu().SelectBackground(3);
    EXPECT_TRUE(
        platform::Log::contains(platform::LogLevel::Warning, "No level offers background 3"));

    bool wentOn = false;
    // Level 7 has no sticker, so nothing is awarded and the call returns false, but the
    // continuation must still run, or the game would wait for a popup that never comes.
    EXPECT_FALSE(car::RoadDrawingGameProgressHelper::instance().CompleteLevel(
        7, screen(b), [&wentOn] { wentOn = true; }));
    EXPECT_TRUE(wentOn);
    EXPECT_TRUE(
        platform::Log::contains(platform::LogLevel::Warning, "No Car sticker for level 7 of 5"));
    // A missing piece is worth a warning only; the menu goes on without it.
    EXPECT_EQ(platform::Log::count(platform::LogLevel::Error), 0u);
}

TEST_F(RoadDrawingMenuTest, NoSceneryStandsHalfHiddenBehindTheCounterOrTheStickerBeingEarned) {
    struct Box {
        float left, top, right, bottom;  // screen pixels, y down
        std::string name;
        // The comparisons are strict, so boxes that only touch do not overlap: one ending at x =
        // 100 and one starting at 100 are clear of each other.
        bool overlaps(const Box& o) const {
            return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
        }
    };
    // Collects the screen boxes of the props that are switched on and have a sprite. A prop hidden
    // to make room is left out, which the comparison of counts further down relies on.
    const auto shown = [](CarBoard& b) {
        std::vector<Box> boxes;
        const platform::Camera& camera = *platform::Camera::main(b.game.engine);
        // The standing scenery's frames on screen; the ground's scattered details may lie under
        // a card.
        platform::SceneObject& scenery = *b.game.find("Scenery");
        for (std::size_t i = 0; i < scenery.childCount(); ++i) {
            platform::SceneObject& prop = scenery.child(i);
            const auto* renderer = prop.getComponent<platform::SpriteRenderer>();
            if (!prop.activeInHierarchy() || renderer == nullptr || !renderer->sprite()) {
                continue;
            }
            const platform::Sprite& sprite = *renderer->sprite();
            // The x scale is used for both axes, so props are taken to be scaled evenly.
            const platform::Vec2 size = sprite.size() * prop.transform().localScale().x;
            const platform::Vec3 at = prop.transform().position();
            // The pivot is the fraction of the sprite that lies left of and below its position. A
            // 2 x 4 sprite at (3, 1) with pivot (0.5, 0) reaches from (2, 1) to (4, 5).
            const platform::Vec3 low = camera.worldToScreenPoint(
                {at.x - size.x * sprite.pivot.x, at.y - size.y * sprite.pivot.y, at.z});
            const platform::Vec3 high = camera.worldToScreenPoint(
                {at.x + size.x * (1 - sprite.pivot.x), at.y + size.y * (1 - sprite.pivot.y), at.z});
            // World y grows upwards and screen y downwards, so the high corner gives the top and
            // the low corner the bottom.
            boxes.push_back({low.x, high.y, high.x, low.y, prop.name()});
        }
        return boxes;
    };
    // Corner 0 is the bottom left and corner 2 the top right; these two are enough for an upright
    // rectangle.
    const auto boxOf = [](platform::SceneObject& element) {
        platform::Vec2 corners[4];
        platform::Canvas::screenCorners(*element.getComponent<platform::RectTransform>(), corners);
        return Box{corners[0].x, corners[2].y, corners[2].x, corners[0].y, element.name()};
    };
    // Three shapes, from 4:3 through 16:10 to a long 19.5:9 phone. With five backgrounds, each
    // seen on the menu and on the board, that makes 30 views.
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1280, 800}, std::pair{2340, 1080}}) {
        CarBoard b(w, h);
        // The racing car is open and not yet won, so its board shows the sticker being earned.
        own({{"car-van", 1}, {"car-car", 1}, {"car-jeep", 1}, {"car-cabrio", 1}});
        b.open();
        for (int theme = 0; theme < 5; ++theme) {
            b.menu().SelectBackground(theme);
            b.game.frames(2);
            const Box card = boxOf(*b.game.find("Counter"));
            const std::vector<Box> onTheMenu = shown(b);
            for (const Box& box : onTheMenu) {
                EXPECT_FALSE(box.overlaps(card))
                    << w << "x" << h << ", background " << theme << ": " << box.name;
            }
            b.game.tap("Formula");
            b.game.frames(3);
            const Box widget = boxOf(b.menu().gameProgressIndicator->object());
            ASSERT_TRUE(b.menu().gameProgressIndicator->object().activeInHierarchy());
            const std::vector<Box> onTheBoard = shown(b);
            for (const Box& box : onTheBoard) {
                EXPECT_FALSE(box.overlaps(widget))
                    << w << "x" << h << ", board " << theme << ": " << box.name;
            }
            // Without this, scenery that hid everywhere would pass the overlap checks. At least
            // one prop hidden on the menu has to be back on the board.
            EXPECT_GT(onTheBoard.size(), onTheMenu.size())
                << w << "x" << h << ": the board fills the corner again";
            b.game.tap("CloseButton");
            b.game.frames(3);
        }
    }
}

TEST_F(RoadDrawingMenuTest, PausingStopsTheCarAndTheMenuLeadsHome) {
    CarBoard b;
    b.open();
    b.game.tap("PauseButton");
    EXPECT_TRUE(screen(b).IsPauseMenuShowing()) << "the car menu pauses too, with a way home";
    b.game.tap("Resume");
    EXPECT_FALSE(screen(b).IsPauseMenuShowing());

    b.game.tap("Van");
    b.game.frames(3);
    // The last stretch runs right from x = 4.0 to 5.2, through the finish near 4.6: 1.2 units at
    // 0.15 a frame, about 8 moves. Only an accepted road sets the car driving, which the pause
    // checks below need.
    b.draw({b.carAt() + platform::Vec3{0.4f, 0, 0}, {1, 0, 0}, {4.0f, -1, 0}, {5.2f, -1, 0}});
    ASSERT_TRUE(b.car().IsDriving());
    b.game.tap("PauseButton");
    EXPECT_TRUE(screen(b).IsPauseMenuShowing());
    // Game time stands still, yet the frames go on, so the tap on Resume is still answered.
    EXPECT_EQ(b.game.engine.time().timeScale(), 0.0f);
    EXPECT_TRUE(b.car().isPaused());
    b.game.tap("Resume");
    EXPECT_FALSE(b.car().isPaused());
    EXPECT_EQ(b.game.engine.time().timeScale(), 1.0f);

    b.game.engine.notifyApplicationPause(true);
    b.game.frames(1);
    EXPECT_TRUE(screen(b).IsPauseMenuShowing()) << "going away during a board pauses it";
    b.game.tap("Resume");

    // Leaving in the middle of a board must also stop the car, not just switch the menu back.
    b.game.tap("CloseButton");
    b.game.frames(3);
    EXPECT_EQ(b.menu().gameState(), RoadDrawingMenuState::CarSelection);
    EXPECT_FALSE(b.car().IsDriving());
    b.game.tap("HomeButton");
    b.game.reach("GameSelectionMenu");
}

TEST_F(RoadDrawingMenuTest, WithoutItsLevelListTheSceneSaysWhatIsMissing) {
    // The baked assets, all but the level list.
    const std::filesystem::path assets = SceneDriver::dataDir().parent_path() / "no-levels";
    // Clears what an earlier, interrupted run left behind, since making a link fails when its name
    // is taken.
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(assets / "data");
    for (const auto& entry : std::filesystem::directory_iterator(PEMMO_TEST_ASSET_DIR)) {
        // The data folder is made for real and filled link by link, because a link to the whole
        // folder would bring the level list with it.
        if (entry.path().filename() != "data") {
            std::filesystem::create_directory_symlink(entry.path(),
                                                      assets / entry.path().filename());
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(PEMMO_TEST_ASSET_DIR) / "data")) {
        // Compares the name without its extension, so the list is left out whatever its file type.
        if (entry.path().stem() != car::RoadDrawingCarLevelList::kAssetName) {
            std::filesystem::create_symlink(entry.path(),
                                            assets / "data" / entry.path().filename());
        }
    }
    platform::EngineConfig config;
    config.assetDir = assets;
    config.dataDir = SceneDriver::dataDir();
    std::filesystem::create_directories(config.dataDir);
    platform::Log::clear();
    stickers::StickersManager::resetInstance();
    {
        // An engine of its own, since the asset folder has to be set in the config. It is gone at
        // the end of the block, before the stickers are reset and the folder of links is deleted.
        platform::Engine engine(config);
        scenes::SceneCatalog::registerAll(engine.scenes());
        engine.startScene(CarBoard::kScene);
        engine.step(SceneDriver::kFrame);
    }
    stickers::StickersManager::resetInstance();
    // Removes the links, not the baked assets they point to.
    std::filesystem::remove_all(assets);
    bool said = false;
    for (const platform::LogEntry& entry : platform::Log::entries()) {
        // Both the level and the text must match: a scene without its list is an error, unlike the
        // single missing levels above, which only warn.
        said = said || (entry.level == platform::LogLevel::Error &&
                        entry.message.find("Cannot find RoadDrawingLevels asset from resources") !=
                            std::string::npos);
    }
    EXPECT_TRUE(said);
}

}  // namespace
