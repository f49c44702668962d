/*
 * Runs small screen services, inside an Engine where they need one, and checks what they leave
 * behind: stored preferences, camera size, canvas resolution, listeners, object scale and log
 * text. A typical test creates objects, adds the component, sets its public fields and calls
 * engine.step(), since some components act only once a frame runs; others are driven by direct
 * calls. configFor supplies the screen size and an emptied data folder, so preferences never carry
 * over from one engine to the next. The log is shared by all engines, so the tests that read it
 * clear it first.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/system/PreferenceStore.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/CanvasScaler.h"
#include "platform/toolkit/PointerData.h"
#include "platform/toolkit/PointerDownHandler.h"
#include "services/CameraAspectCorrection.h"
#include "services/CanvasResolutionAdjuster.h"
#include "services/GameObjectExtensions.h"
#include "services/MaxFps.h"
#include "services/OnScreenDebug.h"
#include "services/PlayerPrefsManager.h"
#include "services/PreferenceKeys.h"
#include "services/PreventMultiClickOnButtons.h"
#include "services/ScaleButton.h"
#include "services/VersionText.h"

using platform::Engine;
using platform::SceneObject;
using namespace services;

namespace {

// Must be called while a test is running, since current_test_info() is null otherwise. The process
// id keeps test processes running at the same time apart, and the test name separates the tests
// within one process.
platform::EngineConfig configFor(int width, int height) {
    platform::EngineConfig config;
    config.screenWidth = width;
    config.screenHeight = height;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    config.dataDir = std::filesystem::path(::testing::TempDir()) / "screen-services" /
                     std::to_string(::getpid()) / info->name();
    // A second call in the same test empties the same folder, so an earlier engine of that test
    // has to be gone by then.
    std::filesystem::remove_all(config.dataDir);
    std::filesystem::create_directories(config.dataDir);
    return config;
}

TEST(PlayerPrefsManagerTest, TutorialsAreDoneOnlyWhenTheirKeyHoldsExactlyOne) {
    Engine engine(configFor(1280, 800));
    auto& store = platform::PreferenceStore::of(engine);
    EXPECT_FALSE(PlayerPrefsManager::IsTutorialDoneHouseOpenDoors());  // fresh install
    EXPECT_EQ(store.getInt(PreferenceKeys::EnableMusic, 1), 1);

    // 2 and -1 are the telling cases: a plain nonzero check would count them as done.
    const struct {
        int stored;
        bool done;
    } cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        store.setInt(PreferenceKeys::TutorialHouseOpenDoors, c.stored);
        EXPECT_EQ(PlayerPrefsManager::IsTutorialDoneHouseOpenDoors(), c.done) << c.stored;
    }

    PlayerPrefsManager::SetTutorialDoneChasingFlyingObject(true);
    PlayerPrefsManager::SetTutorialDoneHouseMoveObject(true);
    store.setInt(PreferenceKeys::DownhillTutorialJump, 1);
    PlayerPrefsManager::ResetAllTutorials();
    EXPECT_FALSE(PlayerPrefsManager::IsTutorialDoneChasingFlyingObject());
    EXPECT_FALSE(PlayerPrefsManager::IsTutorialDoneHouseMoveObject());
    // The fallback of -5 tells a stored 0 from a missing key: the reset writes 0 and does not
    // delete the entry.
    EXPECT_EQ(store.getInt(PreferenceKeys::TutorialChasingFlyingObject, -5), 0);
    EXPECT_EQ(store.getInt(PreferenceKeys::DownhillTutorialJump, 0), 1);  // not a shared flag
}

// The size is half the visible height, so it equals half the wanted width divided by the aspect
// ratio. For a width of 3 on 1920x1080 that is 1.5 / 1.7778 = 0.84375; for the tablet width of 10
// on 2048x1536 it is 5 / 1.3333 = 3.75.
TEST(CameraAspectCorrectionTest, ShowsTheSameWidthOnPhoneTabletAndDesktop) {
    const struct {
        int width, height;
        bool tablet;
        float size;
    } cases[] = {
        {2048, 1536, true, 3.75f},     // tablet, squarer than 1.5: the tablet width
        {1920, 1080, true, 0.84375f},  // desktop
        {2400, 1080, false, 0.675f},   // phone
        {2048, 1536, false, 1.125f},   // tablet without the tablet width
    };
    for (const auto& c : cases) {
        // Made afresh for each case and destroyed at the end of the pass, before configFor empties
        // the folder again.
        Engine engine(configFor(c.width, c.height));
        SceneObject& cameraObject = engine.createObject("Main Camera");
        auto& camera = cameraObject.addComponent<platform::Camera>();
        cameraObject.addComponent<CameraAspectCorrection>().enableTabletWorldUnits = c.tablet;
        engine.step(1.0f / 60.0f);
        EXPECT_NEAR(camera.orthographicSize(), c.size, 1e-5f) << c.width << "x" << c.height;
        EXPECT_NEAR(camera.halfExtents().x * 2.0f, c.tablet && c.width == 2048 ? 10.0f : 3.0f,
                    1e-4f);
    }
}

TEST(CanvasResolutionAdjusterTest, KeepsTheScreensShapeAndFollowsARotation) {
    Engine engine(configFor(2400, 1080));
    SceneObject& canvas = engine.createObject("Canvas");
    auto& scaler = canvas.addComponent<platform::CanvasScaler>();
    auto& adjuster = canvas.addComponent<CanvasResolutionAdjuster>();
    adjuster.requiredHeight = 1080;
    engine.step(1.0f / 60.0f);
    EXPECT_EQ(scaler.referenceResolution, (platform::Vec2{2400, 1080}));

    engine.setScreenSize(1080, 2400);
    engine.step(1.0f / 60.0f);
    // The height stays at 1080 and the width follows the new shape: 1080 * 1080 / 2400 = 486.
    EXPECT_NEAR(scaler.referenceResolution.x, 486.0f, 1e-3f);
    EXPECT_EQ(scaler.referenceResolution.y, 1080.0f);

    // requiredHeight is still 1080 here, so this also shows that a set width wins; the height rule
    // would give 1728x1080.
    adjuster.requiredWidth = 1280;  // width fixed instead, on a 1280x800 desktop window
    engine.setScreenSize(1280, 800);
    engine.step(1.0f / 60.0f);
    EXPECT_EQ(scaler.referenceResolution, (platform::Vec2{1280, 800}));
}

TEST(ScreenServicesTest, MaxFpsSetsTheTargetFrameRateWhenCreated) {
    Engine engine(configFor(1280, 800));
    engine.createObject("Fps").addComponent<MaxFps>();
    // No frame has been stepped, so the rate must be set while the component is being added.
    EXPECT_EQ(engine.time().targetFrameRate(), 60);
}

TEST(ScreenServicesTest, VersionLabelTrimsTheBuildText) {
    EXPECT_EQ(VersionText::label("1.4", "build 17\n"), "v1.4(build 17)");
    // Outer blanks and the line break go, while the blank between the words stays.
    EXPECT_EQ(VersionText::label("0.1.0", "  nightly\r\n 3 "), "v0.1.0(nightly 3)");
}

TEST(ScreenServicesTest, FindGameObjectSearchesDepthFirstBelowTheObject) {
    Engine engine(configFor(1280, 800));
    SceneObject& page = engine.createObject("page");
    SceneObject& left = engine.createObject("left", &page);
    SceneObject& deep = engine.createObject("car-1", &left);
    // A breadth-first search would return this one, as it is a direct child of the page while the
    // expected object lies one level deeper.
    engine.createObject("car-1", &page);  // a later sibling with the same name
    EXPECT_EQ(GameObjectExtensions::FindGameObject(page, "car-1"), &deep);
    EXPECT_EQ(GameObjectExtensions::FindGameObject(page, "page"), nullptr);
}

TEST(ScreenServicesTest, AOneShotButtonDropsItsRunTimeListenersAfterTheFirstClick) {
    Engine engine(configFor(1280, 800));
    SceneObject& o = engine.createObject("Play");
    auto& button = o.addComponent<platform::Button>();
    o.addComponent<PreventMultiClickOnButtons>();
    int sceneBinding = 0;
    int clickSound = 0;
    button.onClick().addPersistentListener([&] { ++sceneBinding; });
    engine.step(1.0f / 60.0f);  // subscribes at its first frame
    // Added after the component has subscribed, so the drop has to cover listeners that came later
    // than its own.
    button.onClick().addListener([&] { ++clickSound; });

    button.onClick().invoke();
    EXPECT_FALSE(button.interactable());
    engine.step(1.0f / 60.0f);
    button.onClick().invoke();
    // Persistent listeners survive the drop, so the scene binding runs for both clicks and the
    // run-time one only for the first.
    EXPECT_EQ(sceneBinding, 2);
    EXPECT_EQ(clickSound, 1);
}

// Records that a press reached it from a child.
class PressCatcher : public platform::Component, public platform::PointerDownHandler {
public:
    int presses = 0;
    void onPointerDown(platform::PointerData&) override { ++presses; }
};

TEST(ScreenServicesTest, AScaleButtonShrinksWhileHeldAndPassesThePressOn) {
    platform::Log::clear();
    Engine engine(configFor(1280, 800));
    SceneObject& parent = engine.createObject("Card");
    auto& catcher = parent.addComponent<PressCatcher>();
    SceneObject& o = engine.createObject("Play", &parent);
    // A start scale other than 1 shows that the press multiplies the current scale by 0.8 on all
    // three axes, and that the release restores the old scale instead of setting 1.
    o.transform().setLocalScale({2, 2, 1});
    auto& scale = o.addComponent<ScaleButton>();
    platform::PointerData data;
    scale.onPointerDown(data);
    EXPECT_EQ(o.transform().localScale(), (platform::Vec3{1.6f, 1.6f, 0.8f}));
    EXPECT_EQ(catcher.presses, 1);
    scale.onPointerUp(data);
    EXPECT_EQ(o.transform().localScale(), (platform::Vec3{2, 2, 1}));
    // The object's name, "Play", is put directly before the message with no separator.
    EXPECT_TRUE(
        platform::Log::contains(platform::LogLevel::Info, "PlayGame Object Click in Progress"));
    EXPECT_TRUE(platform::Log::contains(platform::LogLevel::Info, "PlayNo longer being clicked"));
}

TEST(ScreenServicesTest, DebugTextGoesOntoTheCanvasOrWarns) {
    platform::Log::clear();
    platform::Log::setEcho(false);
    {
        // Kept in its own scope so that this engine is destroyed before the next one is made over
        // the same data folder.
        Engine engine(configFor(1280, 800));
        OnScreenDebug::Instance().Log("first");
        engine.step(1.0f / 60.0f);
        EXPECT_TRUE(
            platform::Log::contains(platform::LogLevel::Warning,
                                    "Cannot find Canvas onto which we would add OnScreenDebug"));
    }
    Engine engine(configFor(1280, 800));
    SceneObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<platform::Canvas>();
    OnScreenDebug& debug = OnScreenDebug::Instance();
    // Both lines are logged before the first frame, so they must be kept until the text is
    // attached to the canvas.
    debug.Log("a");
    debug.Log("b");
    engine.step(1.0f / 60.0f);
    platform::Log::setEcho(true);
    EXPECT_EQ(debug.object().parent(), &canvas);
    EXPECT_EQ(debug.text->text(), "a\nb\n");
    debug.Clear();
    EXPECT_EQ(debug.text->text(), "");
}

}  // namespace
