// What the child handles in the rooms, pressed on the screen: doors and glass doors, drawers
// that shut each other, a tap that starts on, things that slide, and the ghost.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "HouseDriver.h"
#include "games/house/Ghost.h"
#include "games/house/GhostSpawnPosition.h"
#include "games/house/MovableObject.h"
#include "games/house/ObjectToFind.h"
#include "games/house/ObjectToOpen.h"
#include "games/house/ObjectToPush.h"
#include "games/house/ObjectToToggle.h"
#include "games/house/RoomBuilder.h"
#include "platform/audio/AudioSource.h"

using house::HouseGameState;
using house::HouseItem;
using house::HouseRoom;

namespace {

// gtest builds a new fixture for each test. Each HouseDriver is a local of a test body, so it is
// destroyed before this member is.
class HouseObjectsTest : public ::testing::Test {
protected:
    TestDataFolder dataFolder_;  // first: it goes after the drivers
};

// The object must carry an ObjectToOpen, as the result is dereferenced unchecked. The reference
// points into the scene and is good only while the driver lives.
house::ObjectToOpen& opener(HouseDriver& house, HouseRoom room, std::string_view name) {
    return *house.inRoom(room, name).getComponent<house::ObjectToOpen>();
}

// A shut door is pressed on closedCollider and an open one on openedCollider. The point is worked
// out at each call, so it fits where the room stands now.
platform::Vec2 closedSpot(HouseDriver& house, house::ObjectToOpen& door) {
    return house.screenOf(*door.closedCollider);
}

// Sets two kinds of door side by side: the glass one switches only the collider of the thing
// behind it, the front door switches its whole object.
TEST_F(HouseObjectsTest, ADoorHidesWhatIsBehindItOrOnlyKeepsItFromTaps) {
    HouseDriver house;
    // Pins each thing to a named hiding place, so it is known which door covers it. This comes
    // before toSearch, since the things are made on the way to the search.
    house.hideOnly({{HouseItem::Frog, "fireplace-3-frog"}, {HouseItem::Book, "fireplace-4-book"}});
    house.toSearch();
    house::ObjectToFind* behindGlass = house.thing("fireplace-3-frog");
    house::ObjectToFind* outside = house.thing("fireplace-4-book");
    // The ASSERT ends the test here, before a missing thing could be dereferenced below.
    ASSERT_NE(behindGlass, nullptr);
    ASSERT_NE(outside, nullptr);
    house::ObjectToOpen& glass = opener(house, HouseRoom::Fireplace, "GlassCabinet");
    house::ObjectToOpen& front = opener(house, HouseRoom::Fireplace, "EntranceDoor");

    // Behind glass (only the taps are kept off): seen, but a tap there opens the door.
    house.frames(150);
    EXPECT_TRUE(behindGlass->object().activeInHierarchy());
    EXPECT_FALSE(behindGlass->collider->enabled());
    // The thing's own spot is pressed on purpose: with its collider off, the press has to land on
    // the glass.
    house.tapAt(house.screenOf(*behindGlass->collider));
    EXPECT_TRUE(glass.isOpened) << "the glass door took the tap";
    // 150 frames are 2.5 s. The collider is checked only after this wait, while the thing behind
    // the front door has to show right after the tap.
    house.frames(150);  // it peeks
    EXPECT_TRUE(behindGlass->collider->enabled());
    house.tapAt(house.screenOf(*glass.openedCollider));
    EXPECT_FALSE(glass.isOpened);
    EXPECT_TRUE(behindGlass->object().activeInHierarchy()) << "still seen through the glass";
    EXPECT_FALSE(behindGlass->collider->enabled());

    // Behind the front door (hidden outright): opening shows it at once, closing hides it.
    EXPECT_FALSE(outside->object().activeInHierarchy());
    house.tapAt(closedSpot(house, front));
    EXPECT_TRUE(front.isOpened);
    EXPECT_TRUE(outside->object().activeInHierarchy());
    house.tapAt(house.screenOf(*front.openedCollider));
    EXPECT_FALSE(front.isOpened);
    EXPECT_FALSE(outside->object().activeInHierarchy());
    house.tapAt(closedSpot(house, front));
    house.tapThing("fireplace-4-book");
    // The whole list is compared, so the frog pressed through the closed glass at the start must
    // not be in it.
    EXPECT_EQ(house.game().ItemsFound, std::vector<HouseItem>{HouseItem::Book});
    EXPECT_EQ(house.errors(), 0u);
}

// The top drawer is never pressed to shut it: it has to close because the bottom one opens, and
// the socks in it have to vanish with it.
TEST_F(HouseObjectsTest, OpeningADrawerShutsTheOneItWouldBump) {
    HouseDriver house;
    house.level(4);
    house.hideOnly({{HouseItem::Socks, "diningroom-3-socks"}});
    house.toSearch();
    // Taps are given as points on the screen, so the room has to be in view before its drawers can
    // be pressed.
    house.show(HouseRoom::DiningRoom);
    house::ObjectToOpen& top = opener(house, HouseRoom::DiningRoom, "DrawerTop");
    house::ObjectToOpen& bottom = opener(house, HouseRoom::DiningRoom, "DrawerBottom");
    house::ObjectToFind* socks = house.thing("diningroom-3-socks");
    ASSERT_NE(socks, nullptr);
    EXPECT_FALSE(socks->object().activeInHierarchy());

    house.tapAt(closedSpot(house, top));
    EXPECT_TRUE(top.isOpened);
    EXPECT_TRUE(socks->object().activeInHierarchy());
    // The open top drawer hangs over the bottom one's upper half: its lower half is tapped.
    const auto lowerHalf = bottom.closedCollider->bounds();
    // The variable holds the collider's whole box, and the point lies 0.08 world units above its
    // lower edge. For a box from y 1.0 to 1.4 that is 1.08, under its middle at 1.2.
    house.tapWorld({lowerHalf.center().x, lowerHalf.min.y + 0.08f, 0.0f});
    EXPECT_TRUE(bottom.isOpened);
    EXPECT_FALSE(top.isOpened) << "the top drawer shut";
    EXPECT_FALSE(socks->object().activeInHierarchy());
    // The same rule the other way round: now the top drawer opens and the bottom one has to shut.
    house.tapAt(closedSpot(house, top));
    EXPECT_TRUE(top.isOpened);
    EXPECT_FALSE(bottom.isOpened);
}

// Here the hiding works the other way from a door: isOpened means the water runs and covers the
// frog, so the frog is active only while the tap is off.
TEST_F(HouseObjectsTest, TheTapStartsRunningAndTurningItOffShowsWhatSitsInTheBasin) {
    HouseDriver house;
    house.level(4);
    house.hideOnly({{HouseItem::Frog, "bathroom-3-frog"}});
    house.toSearch();
    house.show(HouseRoom::Bathroom);
    platform::SceneObject& tapObject = house.inRoom(HouseRoom::Bathroom, "Tap");
    auto& tap = *tapObject.getComponent<house::ObjectToToggle>();
    house::ObjectToFind* frog = house.thing("bathroom-3-frog");
    ASSERT_NE(frog, nullptr);
    platform::AudioSource* loop = tap.onOpenedSoundLoop.get();
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(tap.isOpened);
    EXPECT_TRUE(tap.objectToToggle->activeSelf()) << "the water runs";
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_FALSE(frog->object().activeInHierarchy());

    // Taken once, since both presses go to the same spot.
    const platform::Vec2 onTap = house.screenOf(*tapObject.getComponent<platform::Collider2D>());
    house.tapAt(onTap);
    EXPECT_FALSE(tap.isOpened);
    EXPECT_FALSE(tap.objectToToggle->activeSelf());
    EXPECT_TRUE(frog->object().activeInHierarchy());
    // The fade is caught in the middle and after its end: 10 frames on (about 0.17 s) the loop is
    // quieter but still playing, and 12 frames later it must have stopped.
    house.frames(10);
    EXPECT_LT(loop->volume(), tap.defaultVolume) << "the water's sound fades out";
    EXPECT_TRUE(loop->isPlaying());
    house.frames(12);
    EXPECT_FALSE(loop->isPlaying()) << "and stops once silent";

    house.tapAt(onTap);
    EXPECT_TRUE(tap.isOpened);
    EXPECT_FALSE(frog->object().activeInHierarchy());
    EXPECT_TRUE(loop->isPlaying());
    // Playing is expected at once, but the volume only after 60 frames (1 s), which leaves time
    // for it to come back up.
    house.frames(60);
    EXPECT_FLOAT_EQ(loop->volume(), tap.defaultVolume);
}

TEST_F(HouseObjectsTest, ThingsSlideWithinTheirLimitsAlongTheirSlope) {
    HouseDriver house;
    house.level(4);
    house.hideOnly({{HouseItem::Scarf, "bedroom-4-scarf"}});
    house.toSearch();
    house.show(HouseRoom::Bedroom);
    platform::SceneObject& pillowObject = house.inRoom(HouseRoom::Bedroom, "Pillow");
    auto& pillow = *pillowObject.getComponent<house::MovableObject>();
    // A copy of the resting place. The limits count from here and not from where the last drag
    // ended, so every check below subtracts it.
    const platform::Vec2 start = pillow.startPosition;
    const float pixelsPerUnit = static_cast<float>(house.engine.screenHeight()) /
                                (2.0f * platform::Camera::main(house.engine)->orthographicSize());
    (void)pixelsPerUnit;
    // Asked again before each drag, because the pillow has moved since and a drag must begin on
    // it.
    auto onPillow = [&] {
        return house.screenOf(*pillowObject.getComponent<platform::Collider2D>());
    };
    // A small push moves it by the finger's sideways motion only (0.01 unit a pixel), up its
    // slope (Incline 8: 0.056 units up for each unit right).
    house.drag(onPillow(), {50, -80});
    platform::Vec3 at = pillowObject.transform().localPosition();
    // 50 pixels at 0.01 make 0.5 units sideways, and the rise is 0.5 * 8 * 0.007 = 0.028. The 80
    // pixels downwards must leave no trace.
    EXPECT_NEAR(at.x - start.x, 0.5f, 0.02f);
    EXPECT_NEAR(at.y - start.y, 0.5f * 8 * 0.007f, 0.002f);
    // Far to the right it stops at its limit, and stays where it was let go.
    house.drag(onPillow(), {600, 0});
    at = pillowObject.transform().localPosition();
    EXPECT_FLOAT_EQ(at.x - start.x, pillow.RightMaxMovement);
    EXPECT_NEAR(at.y - start.y, pillow.RightMaxMovement * 8 * 0.007f, 0.001f);
    house.frames(10);
    EXPECT_FLOAT_EQ(pillowObject.transform().localPosition().x - start.x, pillow.RightMaxMovement);
    house.drag(onPillow(), {-900, 0});
    // LeftMaxMovement is a distance without a sign, hence the minus. The drag starts at the right
    // limit, and its 900 pixels have to cover the whole way across.
    EXPECT_FLOAT_EQ(pillowObject.transform().localPosition().x - start.x, -pillow.LeftMaxMovement);
    // The scarf under it was uncovered on the way and can be found.
    house.drag(onPillow(), {400, 0});
    house.tapThing("bedroom-4-scarf");
    EXPECT_EQ(house.game().ItemsFound, std::vector<HouseItem>{HouseItem::Scarf});
}

// The press and the lift are queued separately, because the kettle has to be watched between them.
// A queued event is handled only when a frame runs.
TEST_F(HouseObjectsTest, TheKettleSingsAndSteamsOnlyWhileHeld) {
    HouseDriver house;
    house.level(4);
    house.toSearch();
    house.show(HouseRoom::Kitchen);
    platform::SceneObject& kettleObject = house.inRoom(HouseRoom::Kitchen, "Kettle");
    auto& kettle = *kettleObject.getComponent<house::ObjectToPush>();
    const platform::Vec2 on = house.screenOf(*kettleObject.getComponent<platform::Collider2D>());
    ASSERT_TRUE(kettle.loopSound);
    EXPECT_FALSE(kettle.objectToActivate->activeSelf());
    house.engine.input().queue({platform::PointerPhase::Down, 0, on});
    house.frames(30);
    EXPECT_TRUE(kettle.objectToActivate->activeSelf());
    EXPECT_TRUE(kettle.loopSound->isPlaying());
    house.engine.input().queue({platform::PointerPhase::Up, 0, on});
    // One frame is enough here: the kettle's sound stops with the lift, without the fade the water
    // tap has.
    house.frames(1);
    EXPECT_FALSE(kettle.objectToActivate->activeSelf());
    EXPECT_FALSE(kettle.loopSound->isPlaying());
    // Held while the room is left, it stops too.
    house.engine.input().queue({platform::PointerPhase::Down, 0, on});
    house.frames(2);
    // The arrow's handler is called directly, as pointer 0 is still down on the kettle. No lift
    // has come, so only leaving the room can stop the sound.
    house.game().OnArrowClicked(false);
    house.frames(1);
    EXPECT_FALSE(kettle.loopSound->isPlaying());
    // Ends the press that was still held, so that no pointer stays down at the end of the test.
    house.engine.input().queue({platform::PointerPhase::Up, 0, on});
    house.frames(1);
}

// Presses come from the kit: a lost lift lets go of what slides; a press on the arrows never
// also reaches what lies under them.
TEST_F(HouseObjectsTest, ALostLiftLetsGoAndTheArrowsKeepTheirPresses) {
    HouseDriver house;
    house.level(1);
    house.hideOnly({{HouseItem::Book, "fireplace-1-book"}});
    house.toSearch();
    platform::SceneObject& cushionObject = house.inRoom(HouseRoom::Fireplace, "Cushion");
    auto& cushion = *cushionObject.getComponent<house::MovableObject>();
    const platform::Vec2 from = house.screenOf(*cushionObject.getComponent<platform::Collider2D>());
    house.engine.input().queue({platform::PointerPhase::Down, 0, from});
    house.frames(1);
    house.engine.input().queue({platform::PointerPhase::Move, 0, {from.x + 40, from.y}});
    house.frames(1);
    EXPECT_TRUE(cushion.isGrabbing);
    house.engine.input().cancelAll();  // the system took the touch away
    house.frames(1);
    EXPECT_FALSE(cushion.isGrabbing);
    // Where the cushion rests after the cancelled press. A grab still alive would show as a change
    // from this value once pointer 1 goes down.
    const float left = cushionObject.transform().localPosition().x;
    // Another finger on the wall far away: the cushion does not follow it.
    const platform::Vec2 elsewhere = house.screenOf(platform::Vec3{0.6f, 3.0f, 0.0f});
    house.engine.input().queue({platform::PointerPhase::Down, 1, elsewhere});
    house.frames(3);
    EXPECT_FLOAT_EQ(cushionObject.transform().localPosition().x, left) << "stays where it was";
    house.engine.input().queue({platform::PointerPhase::Up, 1, elsewhere});
    house.frames(1);

    // A thing drifting under an arrow is not found through it: the arrow switches rooms.
    house::HouseGame& game = house.game();
    platform::SceneObject* arrow = house.find("ArrowRight");
    ASSERT_NE(arrow, nullptr);
    platform::Camera* camera = platform::Camera::main(house.engine);
    const platform::Vec2 onArrow = house.centreOf(*arrow);
    const platform::Vec3 world = camera->screenToWorldPoint({onArrow.x, onArrow.y, 10.0f});
    house::ObjectToFind* book = house.thing("fireplace-1-book");
    ASSERT_NE(book, nullptr);
    // Brings the book's collider, not its origin, under the arrow: with an offset of 0.5 the book
    // is set 0.4 lower than the arrow's point.
    book->transform().setPosition({world.x, world.y - book->collider->offset().y * 0.8f, -2.0f});
    house.frames(200);
    // Makes sure the fireplace is still the current room, so that the change checked below can
    // only come from the tap.
    ASSERT_EQ(game.CurrentRoomScript.get(), game.roomOf(HouseRoom::Fireplace));
    house.tapAt(onArrow);
    EXPECT_TRUE(game.ItemsFound.empty());
    // From the fireplace the right arrow is expected to lead to the last entry of
    // RoomsInstantiated. An empty ItemsFound shows that the same press did not reach the book.
    EXPECT_EQ(game.CurrentRoomScript.get(), game.roomOf(game.RoomsInstantiated.back().first));
}

TEST_F(HouseObjectsTest, TheGhostDriftsFromItsSpawnPointsFadesAwayAndComesBackEachLevel) {
    HouseDriver house;
    house.hideOnly({{HouseItem::Ghost, "fireplace-99-ghost"}});
    // One spawn point, no sway: it shows up there and drifts in a straight line.
    platform::SceneObject& spawns = *house.room(HouseRoom::Fireplace).GhostSpawnPositionsContainer;
    while (spawns.childCount() > 1) {
        // The removal has to be immediate: the loop reads childCount again each time, and a
        // delayed one would leave the count as it was.
        house.engine.destroyImmediate(spawns.child(spawns.childCount() - 1));
    }
    auto* only = spawns.child(0).getComponent<house::GhostSpawnPosition>();
    // Without sway the path is a straight line, which the position formula in the loop below
    // relies on.
    only->CurvyMovement = 0.0f;
    house.toSearch();
    house::ObjectToFind* thing = house.thing("fireplace-99-ghost");
    ASSERT_NE(thing, nullptr);
    auto& ghost = *thing->object().getComponent<house::Ghost>();
    const platform::Vec3 spawn = spawns.child(0).transform().position();
    int appearances = 0;
    bool wasShown = false;
    // 840 frames are 14 s, time enough for a second appearance. They run one at a time so that no
    // change of the renderer is missed.
    for (int i = 0; i < 60 * 14; ++i) {
        house.frames(1);
        const bool shown = ghost.spriteRenderer->enabled();
        // Counts only the change from hidden to shown: off, on, on, off, on makes two appearances.
        if (shown && !wasShown) {
            ++appearances;
            EXPECT_NEAR(ghost.startPosition.x, spawn.x, 1e-4f);
            EXPECT_NEAR(ghost.startPosition.y, spawn.y, 1e-4f);
        }
        if (shown) {
            // The place is worked out from the start and not added up frame by frame: a movement
            // of 0.5 and a timer of 2 put it 1 unit from startPosition.
            const platform::Vec3 expected = ghost.startPosition + ghost.movement * ghost.timer;
            EXPECT_NEAR(thing->transform().position().x, expected.x, 1e-3f);
            EXPECT_NEAR(thing->transform().position().y, expected.y, 1e-3f);
        }
        EXPECT_EQ(thing->collider->enabled(), shown) << "tapped only while seen";
        wasShown = shown;
    }
    EXPECT_GE(appearances, 2) << "the end of its fading calls back the ghost made this level";
}

TEST_F(HouseObjectsTest, AGhostInARoomWithoutSpawnPointsShowsUpWhereItHides) {
    HouseDriver house;
    house.hideOnly({{HouseItem::Ghost, "fireplace-99-ghost"}});
    platform::SceneObject& spawns = *house.room(HouseRoom::Fireplace).GhostSpawnPositionsContainer;
    while (spawns.childCount() > 0) {
        house.engine.destroyImmediate(spawns.child(0));
    }
    house.toSearch();
    house::ObjectToFind* thing = house.thing("fireplace-99-ghost");
    ASSERT_NE(thing, nullptr);
    // Noted before any further frame runs, because the ghost drifts once it has shown up.
    const platform::Vec3 home = thing->transform().position();
    auto& ghost = *thing->object().getComponent<house::Ghost>();
    house.frames(60 * 4);
    // With an empty list the ghost must take its own hiding place as startPosition, and must still
    // be found by a tap.
    EXPECT_TRUE(ghost.SpawnPositions.empty());
    EXPECT_NEAR(ghost.startPosition.x, home.x, 1e-4f);
    EXPECT_NEAR(ghost.startPosition.y, home.y, 1e-4f);
    house.tapThing("fireplace-99-ghost", 4.0f);
    EXPECT_EQ(house.game().ItemsFound, std::vector<HouseItem>{HouseItem::Ghost});
    EXPECT_EQ(house.errors(), 0u);
}

}  // namespace
