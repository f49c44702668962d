/*
 * Tries the screen check first on two hand-built screens with known mistakes, then on the real
 * scenes. The hand-built ones place elements by pixel or world unit, run one frame and compare the
 * findings as text, in order, so both a missed fault and a false alarm fail. The real scenes come
 * from the catalog, one parameterized test per name. Each is looked at in every size of `kSizes`,
 * and its report must be empty.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScreenCheck.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PointerListener.h"
#include "platform/render/Camera.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectTransform.h"
#include "scenes/SceneCatalog.h"

namespace {

using platform::SceneObject;
using screens::ScreenCheck;

// The folder is named after the running test, so calls from one test agree on the path. The
// process id keeps test programs running side by side apart.
std::filesystem::path scratch() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info->name();
    // A parameterized test's name has a slash before its parameter, which would otherwise become
    // one more folder level.
    for (char& c : name) {
        c = c == '/' ? '-' : c;
    }
    return std::filesystem::path(::testing::TempDir()) /
           ("pemmo-screens-" + std::to_string(::getpid())) / name;
}

// Gives the object an Image but no Button: enough to cover or catch touches, yet not itself
// pressable. The caller adds a Button to the returned object where one is wanted.
SceneObject& element(platform::Engine& engine, SceneObject& parent, const char* name,
                     platform::Vec2 position, platform::Vec2 size) {
    SceneObject& o = engine.createObject(name, &parent);
    auto& rect = o.addComponent<platform::RectTransform>();
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    o.addComponent<platform::Image>();
    return o;
}

// A screen made to go wrong in every way the check knows, beside a button placed well.
TEST(ScreenCheckTest, FindsButtonsOffTheScreenUnderAnotherOrAcrossAPanel) {
    // With the origin at the centre, the screen spans x -500 to 500 and y -300 to 300.
    platform::EngineConfig config;
    config.screenWidth = 1000;
    config.screenHeight = 600;
    platform::Engine engine(config);
    SceneObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<platform::RectTransform>();
    canvas.addComponent<platform::Canvas>();
    // Canvas units are pixels, from the centre.
    element(engine, canvas, "Panel", {-200, 0}, {300, 300});
    element(engine, canvas, "Fine", {300, 150}, {100, 100}).addComponent<platform::Button>();
    // Its right edge is at 470 + 50 = 520, 20 pixels past the screen's edge at 500.
    element(engine, canvas, "OffTheEdge", {470, -200}, {100, 100}).addComponent<platform::Button>();
    // Spans x 250 to 350, which OnTop, made later and spanning 240 to 360, covers completely.
    element(engine, canvas, "Hidden", {300, -100}, {100, 100}).addComponent<platform::Button>();
    element(engine, canvas, "OnTop", {300, -100}, {120, 120});  // catches touches, no button
    // Spans x -100 to 0 and y 100 to 200, while the panel ends at x -50 and y 150, so the two
    // share a 50 x 50 corner.
    element(engine, canvas, "OnThePanelsCorner", {-50, 150}, {100, 100})
        .addComponent<platform::Button>();
    // The check reads what the last frame left, so a frame has to run before it.
    engine.step(1.0f / 60.0f);

    std::vector<std::string> found;
    for (const screens::Finding& f : ScreenCheck::check(engine)) {
        found.push_back(f.element + ": " + f.problem);
    }
    EXPECT_EQ(found, (std::vector<std::string>{"Canvas/OffTheEdge: outside the screen",
                                               "Canvas/Hidden: under Canvas/OnTop",
                                               "Canvas/OnThePanelsCorner: across Canvas/Panel"}));
}

// A tappable thing of the world (a collider whose object listens for presses) lying under a
// button, and one half off the screen.
class Listener : public platform::Component, public platform::PointerListener {};

TEST(ScreenCheckTest, FindsTappableThingsOfTheWorldUnderButtonsOrOffTheScreen) {
    platform::EngineConfig config;
    config.screenWidth = 1000;
    config.screenHeight = 600;
    platform::Engine engine(config);
    SceneObject& eye = engine.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 0, -10});
    eye.addComponent<platform::Camera>().setOrthographicSize(3.0f);  // 100 pixels a unit
    SceneObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<platform::RectTransform>();
    canvas.addComponent<platform::Canvas>();
    // In world units this button covers x 2.5 to 3.5 and y 1 to 2.
    element(engine, canvas, "Button", {300, 150}, {100, 100}).addComponent<platform::Button>();
    const auto thing = [&engine](const char* name, platform::Vec3 at) {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<platform::BoxCollider2D>().setSize({0.6f, 0.6f});
        o.addComponent<Listener>();
    };
    thing("Clear", {-2, 0, 0});
    thing("UnderTheButton", {3, 1.5f, 0});
    // The box reaches from x 4.6 to 5.2, and the screen ends at 5.
    thing("HalfOff", {4.9f, -1, 0});
    engine.step(1.0f / 60.0f);

    std::vector<std::string> found;
    for (const screens::Finding& f : ScreenCheck::check(engine)) {
        found.push_back(f.element + ": " + f.problem);
    }
    EXPECT_EQ(found, (std::vector<std::string>{"UnderTheButton: under Canvas/Button",
                                               "HalfOff: outside the screen"}));
}

// Every scene at every size, in each of the views the check takes of it (the game selection's
// pages, the pause screens, the reward popup), finds nothing wrong.
class EveryScreen : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryScreen, HasEveryButtonWhereAChildCanPressIt) {
    platform::Log::setConsoleLevel(platform::LogLevel::Error);
    std::vector<screens::Look> looks;
    for (const auto& [w, h] : ScreenCheck::kSizes) {
        for (screens::Look& look :
             ScreenCheck::looks(PEMMO_TEST_ASSET_DIR, scratch(), GetParam(), w, h, false)) {
            looks.push_back(std::move(look));
        }
    }
    platform::Log::setConsoleLevel(platform::LogLevel::Info);
    EXPECT_EQ(ScreenCheck::report(looks), "");
    std::filesystem::remove_all(scratch());
}

// Called for the list of parameters, before any test runs, so it uses a short-lived engine of its
// own just to fill the catalog.
std::vector<std::string> sceneNames() {
    platform::Engine engine{platform::EngineConfig{}};
    scenes::SceneCatalog::registerAll(engine.scenes());
    return engine.scenes().names();
}

// The scene's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, EveryScreen, ::testing::ValuesIn(sceneNames()),
                         [](const auto& scene) { return scene.param; });

}  // namespace
