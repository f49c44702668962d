/*
 * Builds one scene with shown, hidden, half visible and disabled things and compares the targets
 * found with hand-worked pixel boxes. The scene builder runs through startScene, one frame is
 * stepped, and then the list must match in names, order and edges.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TargetFinder.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Graphic.h"
#include "ui/ScreenKit.h"

namespace {

using monkey::Target;
using monkey::TargetFinder;

// A 1280 × 800 screen shows 10 world units from bottom to top: 80 pixels a unit.
void pressables(platform::Engine& engine) {
    const ui::ScreenKit kit(engine);
    platform::SceneObject& canvas = kit.menuScreen("Targets");
    kit.button(canvas, "Press", "Press", "button-play", {0, 0}, [] {});
    // An inactive button must not appear in the list, though it has a place on the screen.
    kit.button(canvas, "Hidden", "Hidden", "button-play", {300, 0}, [] {})
        .object()
        .setActive(false);

    platform::SceneObject& ball = engine.createObject("Ball");
    // The centre of the world is pixel (640, 400), so x = 3 lies at 640 + 3 * 80 = 880. The box is
    // 2 units wide, 80 pixels to each side, which gives 800 to 960.
    ball.transform().setPosition({3, 0, 0});
    ball.addComponent<platform::BoxCollider2D>(platform::Vec2{2, 2});
    platform::SceneObject& edge = engine.createObject("HalfOff");
    edge.transform().setPosition({-8, 0, 0});  // its left half is off the screen
    edge.addComponent<platform::BoxCollider2D>(platform::Vec2{2, 2});
    platform::SceneObject& off = engine.createObject("SwitchedOff");
    off.addComponent<platform::BoxCollider2D>(platform::Vec2{2, 2}).setEnabled(false);
}

TEST(TargetFinderTest, FindsActiveElementsAndCollidersWhereTheScreenShowsThem) {
    platform::EngineConfig config;
    config.assetDir = PEMMO_TEST_ASSET_DIR;
    platform::Engine engine(config);
    engine.scenes().add("Targets", pressables);
    ASSERT_TRUE(engine.startScene("Targets"));
    engine.step(1.0f / 60.0f);

    const std::vector<Target> found = TargetFinder::find(engine);
    const struct {
        const char* name;
        platform::Vec2 min;
        platform::Vec2 max;
    } expected[] = {
        {"Press", {520, 280}, {760, 520}},
        {"Ball", {800, 320}, {960, 480}},
        {"HalfOff", {0, 320}, {80, 480}},
    };
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(found.size(), std::size(expected));
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].name, expected[i].name);
        // Half a pixel of tolerance absorbs float rounding in the projection. HalfOff would begin
        // at -80 and is expected at 0, because targets are clipped.
        EXPECT_NEAR(found[i].min.x, expected[i].min.x, 0.5f) << found[i].name;
        EXPECT_NEAR(found[i].min.y, expected[i].min.y, 0.5f) << found[i].name;
        EXPECT_NEAR(found[i].max.x, expected[i].max.x, 0.5f) << found[i].name;
        EXPECT_NEAR(found[i].max.y, expected[i].max.y, 0.5f) << found[i].name;
    }
}

}  // namespace
