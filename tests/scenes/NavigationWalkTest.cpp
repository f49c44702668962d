#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/video/VideoPlayer.h"
#include "scenes/SceneCatalog.h"
#include "scenes/SceneNames.h"
#include "services/SceneTransitionManager.h"
#include "services/SoundManager.h"
#include "services/VideoPlaybackScene.h"

using platform::Engine;
using scenes::SceneNames;
using services::SceneTransitionManager;
using History = std::vector<std::string>;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The whole game from its first scene, in a 1280 × 800 screen, with the baked assets and a
// fresh data folder; taps go in as pointer events, like a child's.
class NavigationWalkTest : public ::testing::Test {
protected:
    NavigationWalkTest() : engine(config()) {
        platform::Log::clear();
        services::VideoPlaybackScene::nextVideoToPlay.reset();
        services::VideoPlaybackScene::sceneAfterVideoEnd.reset();
        scenes::SceneCatalog::registerAll(engine.scenes());
        engine.startScene(SceneNames::StartUp);
    }
    ~NavigationWalkTest() override { std::filesystem::remove_all(dataDir()); }

    static std::filesystem::path dataDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::filesystem::path(::testing::TempDir()) /
               ("pemmo-walk-" + std::to_string(::getpid())) / info->name();
    }
    static platform::EngineConfig config() {
        platform::EngineConfig c;
        c.screenWidth = 1280;
        c.screenHeight = 800;
        c.assetDir = PEMMO_TEST_ASSET_DIR;
        c.dataDir = dataDir();
        std::filesystem::remove_all(c.dataDir);
        std::filesystem::create_directories(c.dataDir);
        return c;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.step(kFrame);
        }
    }
    // Frames until `scene` is active and its fade-in is over.
    void reach(std::string_view scene, int limit = 600) {
        for (int i = 0; i < limit && engine.activeSceneName() != scene; ++i) {
            engine.step(kFrame);
        }
        ASSERT_EQ(engine.activeSceneName(), scene);
        frames(20);
    }
    // A tap in the middle of the named element, as the screen shows it.
    void tap(std::string_view name) {
        platform::SceneObject* target = engine.find(name);
        ASSERT_NE(target, nullptr) << name << " in " << engine.activeSceneName();
        const auto* rect = target->getComponent<platform::RectTransform>();
        ASSERT_NE(rect, nullptr);
        platform::Vec2 corners[4];
        platform::Canvas::screenCorners(*rect, corners);
        const platform::Vec2 centre{(corners[0].x + corners[2].x) * 0.5f,
                                    (corners[0].y + corners[2].y) * 0.5f};
        engine.input().queue({platform::PointerPhase::Down, 0, centre});
        engine.step(kFrame);
        engine.input().queue({platform::PointerPhase::Up, 0, centre});
        engine.step(kFrame);
    }
    // A tap anywhere, once the video is revealed.
    void skipVideo() {
        frames(5);
        engine.input().queue({platform::PointerPhase::Down, 0, {640, 400}});
        engine.step(kFrame);
        engine.input().queue({platform::PointerPhase::Up, 0, {640, 400}});
    }
    const History& history() { return SceneTransitionManager::Instance().previousStates(); }

    Engine engine;
};

TEST_F(NavigationWalkTest, FromStartUpThroughAnIntroVideoIntoAGameAndBack) {
    reach(SceneNames::MainMenu);
    services::SoundManager& sounds = services::SoundManager::Instance();
    ASSERT_NE(sounds.currentMusicClip(), nullptr);
    EXPECT_EQ(sounds.currentMusicClip()->name, "menu-music");
    EXPECT_TRUE(sounds.musicSource()->isPlaying());

    tap("Play");
    reach(SceneNames::GameSelectionMenu);
    tap("House");
    reach(SceneNames::VideoPlaybackScene, 60);
    const auto* player = engine.findObjectOfType<platform::VideoPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->clipName(), "video-house");
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(sounds.musicSource()->isPlaying()) << "the video's own sound is heard";

    skipVideo();
    reach(SceneNames::HouseGame, 3);  // the 4 s video was cut short
    EXPECT_EQ(sounds.currentMusicClip()->name, "house-music");

    tap("Exit");
    reach(SceneNames::GameSelectionMenu);
    tap("Back");  // the history goes back into the game, straight, without its video
    reach(SceneNames::HouseGame, 30);
    EXPECT_EQ(history(), (History{"StartUp", "MainMenu", "GameSelectionMenu", "HouseGame"}));
    EXPECT_EQ(platform::Log::count(platform::LogLevel::Error), 0u);
}

// Every way between the screens, one tap each, from the main menu.
TEST_F(NavigationWalkTest, EveryPathBetweenTheScreensIsOneTap) {
    reach(SceneNames::MainMenu);
    const struct {
        const char* button;
        std::string_view arrives;
        bool throughVideo;
    } walk[] = {
        {"Settings", SceneNames::SettingsMenu, false},
        {"Credits", SceneNames::CreditsMenu, false},
        {"Back", SceneNames::MainMenu, false},  // the credits lead to the main menu
        {"Album", SceneNames::Album, false},
        {"Back", SceneNames::MainMenu, false},
        {"Play", SceneNames::GameSelectionMenu, false},
        {"Album", SceneNames::Album, false},
        {"Back", SceneNames::GameSelectionMenu, false},
        {"Car", SceneNames::RoadDrawingGame, true},
        {"Exit", SceneNames::GameSelectionMenu, false},
        {"Book", SceneNames::FlyingBookGame, true},
        {"Exit", SceneNames::GameSelectionMenu, false},
        {"Downhill", SceneNames::DownhillDrivingGame, true},
        {"Exit", SceneNames::GameSelectionMenu, false},
        {"Chase", SceneNames::ChasingFlyingObjectsGame, true},
        {"Exit", SceneNames::GameSelectionMenu, false},
        {"Back", SceneNames::ChasingFlyingObjectsGame, false},  // back into a game: no video
    };
    for (const auto& step : walk) {
        tap(step.button);
        if (step.throughVideo) {
            reach(SceneNames::VideoPlaybackScene, 30);
            skipVideo();
        }
        reach(step.arrives, step.throughVideo ? 3 : 60);
        ASSERT_FALSE(HasFailure()) << "stopped after " << step.button;
    }
    // Each Back took its screen and the one before off the history and entered that one again.
    EXPECT_EQ(history(), (History{"StartUp", "MainMenu", "SettingsMenu", "CreditsMenu", "MainMenu",
                                  "GameSelectionMenu", "RoadDrawingGame", "GameSelectionMenu",
                                  "FlyingBookGame", "GameSelectionMenu", "DownhillDrivingGame",
                                  "GameSelectionMenu", "ChasingFlyingObjectsGame"}));
    EXPECT_EQ(platform::Log::count(platform::LogLevel::Error), 0u);
}

}  // namespace
