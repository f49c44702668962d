// The opening of a level: the icons line up (a tap hurries them), fly into the bar, the hero
// covers his eyes and counts 3, 2, 1; and how pausing meets the hurry.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "HouseDriver.h"
#include "games/house/HandsOverlay.h"
#include "games/house/ObjectToOpen.h"
#include "platform/toolkit/Text.h"
#include "services/PlayerPrefsManager.h"
#include "ui/GameScreen.h"
#include "ui/TutorialHand.h"

using house::HouseGameState;
using house::HouseItem;

namespace {

// The first test builds two drivers in turn under one fixture. Each is a local of the loop, so
// both are gone before the folder is.
class HouseOpeningTest : public ::testing::Test {
protected:
    TestDataFolder dataFolder_;  // first: it goes after the drivers
};

// Frames of 1/60 s from now until the icons have lined up.
int framesToLineUp(HouseDriver& house, bool hurry) {
    // Counts frames until the state leaves PregameItemsStage1. The cap of 1000 ends the loop if
    // that never happens, and the caller's check of the state then fails.
    int frames = 0;
    bool tapped = false;
    while (house.state() == HouseGameState::PregameItemsStage1 && frames < 1000) {
        // The tap waits until icons exist, and the flag keeps it to a single one.
        if (hurry && !tapped && !house.game().pregameSpawnedObjects.empty()) {
            house.tapAt(house.middle());
            // The frames the tap itself takes are added by hand, and the continue skips the usual
            // step so that none is counted twice.
            frames += 2;
            tapped = true;
            EXPECT_EQ(house.engine.time().timeScale(), 15.0f) << "a tap hurries the line-up";
            continue;
        }
        house.frames(1);
        ++frames;
    }
    return frames;
}

TEST_F(HouseOpeningTest, ATapHurriesTheLineUpFifteenFoldAndTimeRunsNormallyWhenItEnds) {
    int plain = 0;
    int hurried = 0;
    // Each round gets its own driver, so the hurried run starts from the same point as the plain
    // one.
    for (const bool hurry : {false, true}) {
        HouseDriver house;
        house.level(7);
        // 110 frames are about 1.83 s, just past those 1.7 s, so the check below finds icons in
        // both rounds.
        house.frames(110);  // later levels show their icons after 1.7 s
        ASSERT_FALSE(house.game().pregameSpawnedObjects.empty());
        (hurry ? hurried : plain) = framesToLineUp(house, hurry);
        EXPECT_EQ(house.state(), HouseGameState::PregameItemsStage2);
        EXPECT_EQ(house.engine.time().timeScale(), 1.0f) << "back to normal, waiting for a tap";
        // It waits there for the tap that sends the icons to the bar.
        house.frames(120);
        EXPECT_EQ(house.state(), HouseGameState::PregameItemsStage2);
        // What a tap does depends on the state: it hurries in stages 1 and 3, moves on in stage 2
        // and changes nothing during the count. The order of the taps below follows that.
        house.tapAt(house.middle());
        EXPECT_EQ(house.state(), HouseGameState::PregameItemsStage3);
        // A tap while they fly hurries them too, and the time runs normally again after.
        house.tapAt(house.middle());
        EXPECT_EQ(house.engine.time().timeScale(), 15.0f);
        ASSERT_TRUE(house.until(HouseGameState::EyesCoveringIn, 120));
        EXPECT_EQ(house.engine.time().timeScale(), 1.0f);
        house.tapAt(house.middle());
        EXPECT_EQ(house.engine.time().timeScale(), 1.0f) << "the count is never hurried";
        EXPECT_EQ(house.game().ObjectsBarContainer->childCount(), 7u);
    }
    // Five is well under the fifteenfold speed, since the tap's own frames count too: 150 plain
    // frames would shrink to 10, and with 2 for the tap 150 is still more than 5 * 12.
    EXPECT_GT(plain, 5 * hurried) << plain << " frames against " << hurried;
}

TEST_F(HouseOpeningTest, PausingDuringTheHurryStopsTimeAndResumingRunsItAtNormalSpeed) {
    HouseDriver house;
    house.level(7);
    house.frames(110);
    house.tapAt(house.middle());
    ASSERT_EQ(house.engine.time().timeScale(), 15.0f);
    // Pausing has to win over the hurry: the scale goes from 15 to 0.
    house.tap("PauseButton");
    EXPECT_EQ(house.engine.time().timeScale(), 0.0f);
    EXPECT_TRUE(house.game().Screen->IsPauseMenuShowing());
    house.tap("Resume");
    // Resuming gives 1 and not the 15 from before the pause, so the hurry is dropped for good.
    EXPECT_EQ(house.engine.time().timeScale(), 1.0f);
    // The pause notice (the app sent away) pauses as well, and coming back leaves it paused.
    house.engine.notifyApplicationPause(true);
    house.frames(1);
    house.engine.notifyApplicationPause(false);
    house.frames(1);
    EXPECT_TRUE(house.game().Screen->IsPauseMenuShowing());
    EXPECT_EQ(house.engine.time().timeScale(), 0.0f);
    house.tap("Resume");
    EXPECT_EQ(house.engine.time().timeScale(), 1.0f);
    // The line-up must still reach its end after two pauses, now at normal speed; 600 frames allow
    // it 10 s.
    ASSERT_TRUE(house.until(HouseGameState::PregameItemsStage2, 600));
    EXPECT_EQ(house.engine.time().timeScale(), 1.0f);
}

TEST_F(HouseOpeningTest, TheHeroCountsThreeTwoOneAndNeverZeroOrFour) {
    HouseDriver house;
    ASSERT_TRUE(house.fastUntil(HouseGameState::PregameItemsStage2));
    house.tapAt(house.middle());
    ASSERT_TRUE(house.until(HouseGameState::EyesCoveringIn, 300));
    auto& hands = *house.game().EyesOverlay->getComponent<house::HandsOverlay>();
    EXPECT_TRUE(house.game().PhysicalRaycastBlocker->activeSelf());
    std::vector<std::string> shown;
    int framesCounting = 0;
    int emptyBubbleFrames = 0;
    // Looks at every frame of the count, and stops when the state changes or after 10 s.
    for (int i = 0; i < 600 && house.state() == HouseGameState::EyesCoveringIn; ++i) {
        house.frames(1);
        const platform::Text* text = hands.countDownText.get();
        // A number counts as shown only if the text exists, is active with all its parents and is
        // not empty. The null check comes first, as the others use the pointer.
        const bool counting =
            text != nullptr && text->object().activeInHierarchy() && !text->text().empty();
        if (counting) {
            // Notes a number only when it differs from the last one: 3, 3, 2, 2, 1 is kept as 3,
            // 2, 1, and a stray 0 or 4 would add an entry.
            if (shown.empty() || shown.back() != text->text()) {
                shown.push_back(text->text());
            }
            ++framesCounting;
        }
        // The condition is the whole "bubble active and no number", so each such frame adds 1.
        emptyBubbleFrames += hands.countDownBubble->activeInHierarchy() && !counting ? 1 : 0;
    }
    EXPECT_EQ(emptyBubbleFrames, 0) << "the bubble shows only with a number in it";
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_NEAR(framesCounting, 180, 3) << "about a second each";
    // The things are made once the hands have come down, and the search starts a second later.
    EXPECT_EQ(house.state(), HouseGameState::EyesCovered);
    EXPECT_FALSE(house.game().EyesOverlay->getComponent<house::HandsOverlay>()->isCountinDown);
    // A second is 60 frames; the other 10 are slack.
    ASSERT_TRUE(house.until(HouseGameState::FindObjects, 70));
    EXPECT_FALSE(house.game().EyesOverlay->activeSelf());
    EXPECT_FALSE(house.game().PhysicalRaycastBlocker->activeSelf());
    EXPECT_EQ(house.errors(), 0u);
}

TEST_F(HouseOpeningTest, EveryIconLandsInItsSlotAndTheBarShowsTheThingsInOrder) {
    HouseDriver house;
    house.level(5);
    ASSERT_TRUE(house.fastUntil(HouseGameState::PregameItemsStage2));
    // A copy taken before the icons fly, so that the bar's order is checked against the list as it
    // stood then.
    const std::vector<HouseItem> things = house.game().ObjectsToFind;
    house.tapAt(house.middle());
    ASSERT_TRUE(house.until(HouseGameState::EyesCoveringIn, 300));
    house.frames(40);  // the last one's flash
    house::HouseGame& game = house.game();
    EXPECT_EQ(game.BarItems, things);
    platform::SceneObject& bar = *game.ObjectsBarContainer;
    ASSERT_EQ(bar.childCount(), things.size());
    for (std::size_t i = 0; i < bar.childCount(); ++i) {
        EXPECT_TRUE(bar.child(i).activeSelf()) << "slot " << i << " shows once its icon landed";
        EXPECT_EQ(bar.child(i).getComponent<platform::Image>()->color(),
                  game.GUIObjectNotFoundColor);
    }
    for (const auto& icon : game.pregameSpawnedObjects) {
        // The list keeps its entries after the icons have gone; each handle then has to test
        // false.
        EXPECT_FALSE(icon) << "each icon goes once it has landed";
    }
}

// Each finished tutorial hands over to the one still open; with both done the hand goes.
TEST_F(HouseOpeningTest, TheTwoTutorialHandsFollowEachOtherUntilBothAreDone) {
    using services::PlayerPrefsManager;
    // Both tutorials start as not done, otherwise there would be no hand to follow.
    HouseDriver house({.moveTutorialDone = false, .openTutorialDone = false});
    house.hideOnly({{HouseItem::Book, "fireplace-4-book"}});
    house.toSearch();
    house::HouseGame& game = house.game();
    ASSERT_TRUE(game.tutorialHand);
    auto* hand = game.tutorialHand->getComponentInChildren<ui::TutorialHand>(true);
    ASSERT_EQ(hand->gameMode, ui::TutorialHand::GameMode::HouseMoveObject);
    platform::SceneObject& cushion = house.inRoom(house::HouseRoom::Fireplace, "Cushion");
    const platform::Vec3 handAt = hand->transform().position();
    EXPECT_NEAR(handAt.y, cushion.transform().position().y, 0.5f) << "it points at the cushion";

    // This drag has to finish the first tutorial only. The same hand stays and changes its mode to
    // the doors.
    house.drag(house.screenOf(*cushion.getComponent<platform::Collider2D>()), {120, 0});
    EXPECT_TRUE(PlayerPrefsManager::IsTutorialDoneHouseMoveObject());
    EXPECT_FALSE(PlayerPrefsManager::IsTutorialDoneHouseOpenDoors());
    EXPECT_EQ(hand->gameMode, ui::TutorialHand::GameMode::HouseOpenDoors);
    // Gives the hand two frames to move to the door before its place is checked.
    house.frames(2);
    auto& door = *house.inRoom(house::HouseRoom::Fireplace, "EntranceDoor")
                      .getComponent<house::ObjectToOpen>();
    EXPECT_TRUE(door.closedCollider->bounds().contains(hand->transform().position().xy()))
        << "now it taps on the front door";
    EXPECT_TRUE(hand->object().activeInHierarchy());

    house.tapAt(house.screenOf(*door.closedCollider));
    EXPECT_TRUE(PlayerPrefsManager::IsTutorialDoneHouseOpenDoors());
    EXPECT_FALSE(game.tutorialHand->activeSelf()) << "both done: the hand goes";
    // Later drags and doors change nothing.
    house.drag(house.screenOf(*cushion.getComponent<platform::Collider2D>()), {-60, 0});
    EXPECT_FALSE(game.tutorialHand->activeSelf());
}

// A new Show starts the hands again from the top, and only its own completion runs, once.
TEST_F(HouseOpeningTest, ShowingTheHandsAgainReplacesTheWaitingCompletion) {
    HouseDriver house;
    auto& hands = *house.game().EyesOverlay->getComponent<house::HandsOverlay>();
    int first = 0;
    int second = 0;
    hands.Show({}, [&first] { ++first; });
    // 20 frames are a third of a second, so the first Show is still under way when the second one
    // comes.
    house.frames(20);
    hands.Show({}, [&second] { ++second; });
    house.fastForward(8.0f);
    // The replaced completion must be dropped, not run early. Asking for exactly 1 below also
    // catches a second run of the new one.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(hands.handsSpriteAnimator->object().activeSelf()) << "hidden once done";
}

}  // namespace
