// Every screen shape from 4:3 to 19.5:9: every hiding place and everything the child handles is
// on screen and clear of the arrows, the pause button and the bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "HouseDriver.h"
#include "games/house/MovableObject.h"
#include "games/house/ObjectToFind.h"
#include "games/house/ObjectToOpen.h"
#include "games/house/ObjectToPush.h"
#include "games/house/ObjectToToggle.h"
#include "games/house/Room.h"
#include "platform/render/SpriteRenderer.h"

using house::HouseRoom;

namespace {

// Measures the rooms in screen pixels on three screen shapes, each with a fresh game. Colliders
// are projected through the camera and interface elements are measured on their canvas, so both
// end up as the same kind of box and can be compared. Each room is shown in turn, its pictures are
// checked, a thing is made and removed at every hiding place, and then the doors, sliders, toggles
// and pushed objects are measured.
class HouseLayoutTest : public ::testing::Test {
protected:
    TestDataFolder dataFolder_;  // first: it goes after the drivers
};

struct ScreenBox {
    float left, top, right, bottom;  // pixels from the top left
    // The comparisons are strict, so boxes that only share an edge do not overlap: one ending at
    // 100 and one starting at 100 are clear of each other.
    bool overlaps(const ScreenBox& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// World y grows upwards and screen y downwards, so the top left corner takes the largest world y.
// With the corners swapped, top would exceed bottom and the overlap test would give wrong answers.
ScreenBox boxOf(HouseDriver& house, const platform::Collider2D& collider) {
    const auto b = collider.bounds();
    const platform::Vec2 a = house.screenOf(platform::Vec3{b.min.x, b.max.y, 0.0f});
    const platform::Vec2 c = house.screenOf(platform::Vec3{b.max.x, b.min.y, 0.0f});
    return {a.x, a.y, c.x, c.y};
}

// Works outwards from the centre by half the size: a centre at 100 with a width of 40 spans 80 to
// 120.
ScreenBox boxOf(HouseDriver& house, const platform::SceneObject& element) {
    const platform::Vec2 centre = house.centreOf(element);
    const platform::Vec2 size = house.screenSize(element);
    return {centre.x - size.x / 2, centre.y - size.y / 2, centre.x + size.x / 2,
            centre.y + size.y / 2};
}

TEST_F(HouseLayoutTest, EveryPlaceAndEveryHandleIsOnScreenAndClearOfTheInterface) {
    const std::pair<int, int> screens[] = {{1024, 768}, {1280, 800}, {2340, 1080}};
    for (const auto& [width, height] : screens) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        HouseDriver house({.width = width, .height = height});
        // Difficulty 4 is the lowest that has all five rooms. Which things it draws does not
        // matter, since every hiding place is tried below.
        house.level(4);
        // The arrows are shown once the search begins, so the interface is measured after this.
        house.toSearch();
        house::HouseGame& game = house.game();
        const ScreenBox interface[] = {boxOf(house, *house.find("ArrowLeft")),
                                       boxOf(house, *house.find("ArrowRight")),
                                       boxOf(house, *house.find("PauseButton"))};
        // The bar's top edge, not the bottom of the screen, is the lower limit for everything in a
        // room.
        const float barTop = boxOf(house, *house.find("Left", "BarBacking")).top;
        // Uses expectations that let the test go on, so one run names every misplaced thing on
        // every screen.
        const auto clear = [&](const ScreenBox& box, const std::string& what) {
            EXPECT_GE(box.left, 0.0f) << what;
            EXPECT_GE(box.top, 0.0f) << what;
            EXPECT_LE(box.right, static_cast<float>(width)) << what;
            EXPECT_LE(box.bottom, barTop) << what << " reaches under the bar";
            for (const ScreenBox& part : interface) {
                EXPECT_FALSE(box.overlaps(part)) << what << " lies under the interface";
            }
        };
        for (const auto& [type, roomRef] : game.RoomsInstantiated) {
            house.show(type);
            house::Room& room = *roomRef;
            const std::string roomName(house::houseRoomName(type));
            // Every picture of the room was found in its atlas (no name mistyped).
            for (auto* picture :
                 room.object().getComponentsInChildren<platform::SpriteRenderer>(true)) {
                // Inactive pictures are included, so those that are hidden at first are checked
                // too.
                EXPECT_TRUE(picture->sprite()) << roomName << " " << picture->object().name();
            }
            // Every hiding place: a thing made there, measured, and taken away again.
            for (const auto& group : room.ObjectsToFind) {
                for (const auto& candidate : group.Objects) {
                    house::ObjectToFind* made = room.InstantiateObject(*candidate, true);
                    ASSERT_NE(made, nullptr);
                    // Ghosts are made and removed like the rest, but their boxes are not held to
                    // the limits.
                    if (auto* box = made->object().getComponent<platform::Collider2D>();
                        group.ItemsType != house::HouseItem::Ghost) {
                        clear(boxOf(house, *box), candidate->animationName);
                    }
                    // Removed at once, so that no trial thing is left in the room when the next
                    // one is made.
                    house.engine.destroyImmediate(made->object());
                }
            }
            for (auto* door : house.engine.findObjectsOfType<house::ObjectToOpen>()) {
                // A door is measured by its closed collider, the area it takes up before it is
                // opened.
                clear(boxOf(house, *door->closedCollider), roomName + " " + door->object().name());
            }
            for (auto* slider : house.engine.findObjectsOfType<house::MovableObject>()) {
                auto* picture = slider->object().getComponent<platform::SpriteRenderer>();
                // A slider must also have a picture of its own, because a collider alone would
                // leave the child nothing to see and drag.
                EXPECT_TRUE(picture != nullptr && picture->sprite())
                    << roomName << " " << slider->object().name() << " is drawn";
                clear(boxOf(house, *slider->object().getComponent<platform::Collider2D>()),
                      roomName + " " + slider->object().name());
            }
            for (auto* toggle : house.engine.findObjectsOfType<house::ObjectToToggle>()) {
                clear(boxOf(house, *toggle->object().getComponent<platform::Collider2D>()),
                      roomName + " " + toggle->object().name());
            }
            for (auto* push : house.engine.findObjectsOfType<house::ObjectToPush>()) {
                clear(boxOf(house, *push->object().getComponent<platform::Collider2D>()),
                      roomName + " " + push->object().name());
            }
        }
    }
}

}  // namespace
