// Finding things: the icon's flight to its slot, the stickers (new, owned, missing), the end of
// a level and the next one, and pausing around the popups.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "HouseDriver.h"
#include "games/house/UICollectedItemAnimation.h"
#include "platform/animation/AnimationController.h"
#include "platform/toolkit/Canvas.h"
#include "stickers/StickerRewardPopupAnimationV2.h"
#include "stickers/StickersManager.h"
#include "ui/GameScreen.h"

using house::HouseGameState;
using house::HouseItem;
using house::HouseRoom;

namespace {

// Plays finds from the tap to the end of the level on the real scene, and watches popups, sticker
// counts, difficulty and level serial frame by frame. What the album holds before a find decides
// what follows the last one: a new sticker brings the reward popup and the next level behind it,
// while an owned or missing one brings the level-complete popup, which starts the next level
// itself. A test that picks its level calls level() first, then hideOnly(), then toSearch(),
// because starting a level draws its own things and the opening shows whatever is hidden by then.
class HouseFindingTest : public ::testing::Test {
protected:
    TestDataFolder dataFolder_;  // first: it goes after the drivers
};

// Asks for the instance at every use, so a call after resetInstance() reaches the new album and
// not a reference to the old one.
stickers::StickersManager& album() {
    return stickers::StickersManager::Instance();
}

bool popupShowing(HouseDriver& house) {
    return house.game().Screen->IsRewardPopupShowing();
}

// Frames until the reward popup has come and gone (or a limit).
void throughThePopup(HouseDriver& house) {
    // Each wait gives up after 900 frames, 15 seconds, without failing, so the caller's own checks
    // must notice a popup that never came or never left. A popup already up ends the first wait at
    // once.
    for (int i = 0; i < 900 && !popupShowing(house); ++i) {
        house.frames(1);
    }
    for (int i = 0; i < 900 && popupShowing(house); ++i) {
        house.frames(1);
    }
}

// The icon's flight is measured on the screen, whatever its shape: it lands exactly on its
// slot, and the slot turns gold and flashes in the frame it lands.
TEST_F(HouseFindingTest, TheFoundThingsIconLandsOnItsSlotAndFlashesIt) {
    for (const auto& size : {std::pair{1024, 768}, std::pair{2340, 1080}}) {
        HouseDriver house({.width = size.first, .height = size.second});
        // Two things are hidden so that finding the scarf does not finish the level, and the
        // frog's slot stays as a comparison.
        house.level(2);
        house.hideOnly(
            {{HouseItem::Scarf, "fireplace-5-scarf"}, {HouseItem::Frog, "fireplace-1-frog"}});
        house.toSearch();
        house.tapThing("fireplace-5-scarf");
        house::HouseGame& game = house.game();
        // Slots follow the order given to hideOnly(): the scarf is child 0 and the frog child 1.
        platform::SceneObject& slot = game.ObjectsBarContainer->child(0);
        // It flies over the whole interface, under the canvas itself, and parks in its slot.
        auto* flyer = house.engine.findObjectOfType<house::UICollectedItemAnimation>();
        ASSERT_NE(flyer, nullptr);
        const platform::Ref<platform::SceneObject> icon(flyer->object());
        auto* tint = slot.getComponent<platform::Image>();
        auto* white = slot.findChild("WhiteIcon")->getComponent<platform::Image>();
        int frames = 0;
        // The slot's change of colour marks the landing, so the loop stops in that very frame and
        // the flash and position below are read before anything moves on.
        while (tint->color() != game.GUIObjectFoundColor && frames < 300) {
            house.frames(1);
            ++frames;
        }
        ASSERT_LT(frames, 300);
        // That is 108 frames at 60 a second, and 105 to 111 are accepted.
        EXPECT_NEAR(frames, (0.8 + 1.0) * 60, 3) << "a pop, then a second's flight";
        EXPECT_TRUE(white->enabled());
        EXPECT_GT(white->color().a, 0.9f) << "the flash starts as it lands";
        const platform::Vec2 landed = house.centreOf(*icon);
        const platform::Vec2 target = house.centreOf(slot);
        EXPECT_NEAR(landed.x, target.x, 1.0f) << size.first;
        EXPECT_NEAR(landed.y, target.y, 1.0f) << size.first;
        // Half a second later the icon is parked in its slot, out of sight.
        house.frames(31);
        EXPECT_EQ(icon->parent(), &slot);
        EXPECT_FALSE(icon->getComponent<platform::Image>()->enabled());
        // The frog has not been found, so its slot must keep the plain colour.
        EXPECT_EQ(game.ObjectsBarContainer->child(1).getComponent<platform::Image>()->color(),
                  game.GUIObjectNotFoundColor);
    }
}

// There is no call to level() here: the scene's own first level, difficulty 0, is kept with its
// one thing swapped for the book, which is why the difficulty is 1 afterwards.
TEST_F(HouseFindingTest, ANewStickerOnTheLastFindFadesToBlackAndTheNextLevelStartsBehindIt) {
    HouseDriver house;
    house.hideOnly({{HouseItem::Book, "fireplace-1-book"}});
    house.toSearch();
    house::HouseGame& game = house.game();
    // The cushion covers this hiding place, so it is dragged 300 pixels aside from the centre of
    // its collider before the book is tapped.
    house.drag(
        house.screenOf(
            *house.inRoom(HouseRoom::Fireplace, "Cushion").getComponent<platform::Collider2D>()),
        {300, 0});
    house.tapThing("fireplace-1-book");
    EXPECT_EQ(house.errors(), 0u);
    // Waits only for the popup to appear, because the next checks need it still on screen.
    for (int i = 0; i < 300 && !popupShowing(house); ++i) {
        house.frames(1);
    }
    ASSERT_TRUE(popupShowing(house));
    EXPECT_EQ(album().GetStickerAmount("house-book"), 1) << "counted and saved first";
    EXPECT_TRUE(game.StickerRewardPopup->animator->getBool("fadeOutToBlack"));
    EXPECT_TRUE(game.PhysicalRaycastBlocker->activeSelf());
    // Pausing does nothing while the popup shows.
    house.tap("PauseButton");
    EXPECT_FALSE(game.Screen->IsPauseMenuShowing());
    // Read while the popup is still up and the old level still stands, so the difference
    // afterwards counts the levels started.
    const int before = game.levelSerial();
    throughThePopup(house);
    EXPECT_EQ(game.Difficulty, 1);
    EXPECT_EQ(game.levelSerial(), before + 1) << "one new level";
    EXPECT_FALSE(game.NextLevelPopup->activeSelf()) << "no level-complete popup after a sticker";
    EXPECT_EQ(game.RoomsInstantiated.size(), 2u);
    // Drops the album held in memory. Without this the last check would only repeat the count
    // already seen above.
    stickers::StickersManager::resetInstance();
    EXPECT_EQ(album().GetStickerAmount("house-book"), 1) << "read back from data.gd";
}

TEST_F(HouseFindingTest, AnOwnedStickerShowsTheLevelCompletePopupWhichStartsTheNextLevel) {
    HouseDriver house;
    // One copy beforehand makes the frog's sticker an owned one, and the count must still be 1
    // after the find.
    album().IncreaseStickerAmount("house-frog");
    house.level(1);
    house.hideOnly({{HouseItem::Frog, "fireplace-5-frog"}});
    house.toSearch();
    house::HouseGame& game = house.game();
    house.tapThing("fireplace-5-frog");
    // The reward popup is checked in every frame of the wait, so even a brief showing fails the
    // test.
    for (int i = 0; i < 200 && !game.NextLevelPopup->activeSelf(); ++i) {
        house.frames(1);
        EXPECT_FALSE(popupShowing(house));
    }
    ASSERT_TRUE(game.NextLevelPopup->activeSelf());
    EXPECT_EQ(album().GetStickerAmount("house-frog"), 1) << "an owned sticker is not raised";
    EXPECT_EQ(game.Difficulty, 1) << "not before the popup covers the screen";
    // It fades in, asks for the next level, the hero cheers, and it fades out.
    house.frames(40);
    EXPECT_EQ(game.Difficulty, 2);
    EXPECT_EQ(game.RoomsInstantiated.size(), 3u);
    EXPECT_EQ(game.ObjectsToFind.size(), 2u);
    // Leaves time for the fade out, and for a second request to show itself as difficulty 3.
    house.frames(200);
    EXPECT_FALSE(game.NextLevelPopup->activeSelf());
    EXPECT_EQ(game.Difficulty, 2) << "once";
    EXPECT_EQ(house.errors(), 0u);
}

// Two finds close together: the first one's sticker shows, then the second one's, and only the
// find that completed the level ends it, once.
TEST_F(HouseFindingTest, TwoFindsCloseTogetherShowBothStickersAndEndTheLevelOnce) {
    HouseDriver house;
    house.level(2);
    house.hideOnly({{HouseItem::Scissors, "fireplace-5-scissors"},
                    {HouseItem::Butterfly, "fireplace-1-butterfly"}});
    house.toSearch();
    house::HouseGame& game = house.game();
    house.drag(
        house.screenOf(
            *house.inRoom(HouseRoom::Fireplace, "Cushion").getComponent<platform::Collider2D>()),
        {300, 0});
    house.tapThing("fireplace-5-scissors");
    house.tapThing("fireplace-1-butterfly");
    const int before = game.levelSerial();
    int popups = 0;
    bool was = false;
    // Runs for at most 1200 frames, 20 seconds, and stops as soon as a new level replaces this
    // one.
    for (int i = 0; i < 60 * 20 && game.levelSerial() == before; ++i) {
        house.frames(1);
        const bool now = popupShowing(house);
        // Counts only the change from hidden to showing, so a popup that stays up for many frames
        // counts once. The count is raised before the check, so the first popup must read false
        // and the second true.
        if (now && !was) {
            ++popups;
            EXPECT_EQ(game.StickerRewardPopup->animator->getBool("fadeOutToBlack"), popups == 2)
                << "only the last find's popup fades to black";
        }
        was = now;
    }
    EXPECT_EQ(popups, 2);
    EXPECT_EQ(album().GetStickerAmount("house-scissors"), 1);
    EXPECT_EQ(album().GetStickerAmount("house-butterfly"), 1);
    EXPECT_EQ(game.Difficulty, 3);
    // Ten more seconds in which a second ending would raise the difficulty to 4 and the serial
    // once more.
    house.frames(600);
    EXPECT_EQ(game.Difficulty, 3) << "the level ended once";
    EXPECT_EQ(game.levelSerial(), before + 1);
    EXPECT_FALSE(game.NextLevelPopup->activeSelf());
}

TEST_F(HouseFindingTest, TwoOwnedFindsCloseTogetherEndTheLevelOnce) {
    HouseDriver house;
    // With both stickers owned neither find has a reward popup to wait for, so the two finds run
    // to their ends close together.
    album().IncreaseStickerAmount("house-scissors");
    album().IncreaseStickerAmount("house-butterfly");
    house.level(2);
    house.hideOnly({{HouseItem::Scissors, "fireplace-5-scissors"},
                    {HouseItem::Butterfly, "fireplace-1-butterfly"}});
    house.toSearch();
    house::HouseGame& game = house.game();
    house.drag(
        house.screenOf(
            *house.inRoom(HouseRoom::Fireplace, "Cushion").getComponent<platform::Collider2D>()),
        {300, 0});
    house.tapThing("fireplace-5-scissors");
    house.tapThing("fireplace-1-butterfly");
    int shows = 0;
    bool was = false;
    // Always runs the full 12 seconds, since stopping at the first popup would miss a second one.
    for (int i = 0; i < 60 * 12; ++i) {
        house.frames(1);
        const bool now = game.NextLevelPopup->activeSelf();
        shows += now && !was ? 1 : 0;
        was = now;
    }
    EXPECT_EQ(shows, 1);
    // One ending takes difficulty 2 to 3; two would make it 4.
    EXPECT_EQ(game.Difficulty, 3);
}

TEST_F(HouseFindingTest, AThingWithoutAStickerLogsAnErrorAndTheLevelStillEnds) {
    HouseDriver house;
    // A catalogue with fewer House stickers than things.
    auto& stickersOfAll = album().stickersList.Stickers;
    // Takes out the socks' sticker alone, so the thing can still be hidden and found but has
    // nothing to award.
    stickersOfAll.erase(
        std::remove_if(stickersOfAll.begin(), stickersOfAll.end(),
                       [](const stickers::Sticker& s) { return s.name == "house-socks"; }),
        stickersOfAll.end());
    house.level(1);
    house.hideOnly({{HouseItem::Socks, "fireplace-5-socks"}});
    house.toSearch();
    house.tapThing("fireplace-5-socks");
    // Long enough for the 1.8 seconds of pop and flight, yet short enough that the level-complete
    // popup is still up when it is checked below.
    house.frames(200);
    EXPECT_TRUE(std::any_of(platform::Log::entries().begin(), platform::Log::entries().end(),
                            [](const platform::LogEntry& e) {
                                // Only the start of the message is compared, so its ending may
                                // change freely.
                                return e.level == platform::LogLevel::Error &&
                                       e.message.starts_with("No House sticker for the Socks");
                            }));
    EXPECT_FALSE(popupShowing(house));
    EXPECT_TRUE(house.game().NextLevelPopup->activeSelf());
}

}  // namespace
