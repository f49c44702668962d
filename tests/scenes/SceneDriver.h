#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/system/ConfirmDialog.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/RectTransform.h"
#include "scenes/SceneCatalog.h"
#include "services/VideoPlaybackScene.h"
#include "stickers/StickersManager.h"

// The whole game over the baked assets in a fresh data folder, at a chosen screen size, with
// touches going in as pointer events like a child's. The data folder is named by the test, so a
// second driver in the same test (the game started again) finds what the first one saved.
class SceneDriver {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit SceneDriver(int width = 1280, int height = 800, bool freshData = true)
        : engine(config(width, height, freshData)) {
        platform::Log::clear();
        stickers::StickersManager::resetInstance();
        services::VideoPlaybackScene::nextVideoToPlay.reset();
        services::VideoPlaybackScene::sceneAfterVideoEnd.reset();
        scenes::SceneCatalog::registerAll(engine.scenes());
    }
    ~SceneDriver() {
        platform::ConfirmDialog::clearResponder();
        stickers::StickersManager::resetInstance();
    }
    SceneDriver(const SceneDriver&) = delete;
    SceneDriver& operator=(const SceneDriver&) = delete;

    static std::filesystem::path dataDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::filesystem::path(::testing::TempDir()) /
               ("pemmo-scenes-" + std::to_string(::getpid())) / info->name();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.step(kFrame);
        }
    }
    // Frames until `scene` is active, then a few more for its fade-in.
    void reach(std::string_view scene, int limit = 600) {
        for (int i = 0; i < limit && engine.activeSceneName() != scene; ++i) {
            engine.step(kFrame);
        }
        ASSERT_EQ(engine.activeSceneName(), scene);
        frames(20);
    }
    // The object named `name` (under `parent`, when given) in the active scene.
    platform::SceneObject* find(std::string_view name, std::string_view parent = {}) {
        if (parent.empty()) {
            return engine.find(name);
        }
        platform::SceneObject* holder = engine.find(parent);
        return holder != nullptr ? holder->findDescendant(name) : nullptr;
    }
    // The middle of an element as the screen shows it.
    platform::Vec2 centreOf(const platform::SceneObject& target) {
        const auto* rect = target.getComponent<platform::RectTransform>();
        if (rect == nullptr) {
            ADD_FAILURE() << target.name() << " is not an interface element";
            return {};
        }
        platform::Vec2 corners[4];
        platform::Canvas::screenCorners(*rect, corners);
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // The element's size on the screen, in pixels.
    platform::Vec2 screenSize(const platform::SceneObject& target) {
        platform::Vec2 corners[4];
        platform::Canvas::screenCorners(*target.getComponent<platform::RectTransform>(), corners);
        return {std::abs(corners[2].x - corners[0].x), std::abs(corners[2].y - corners[0].y)};
    }
    void tapAt(platform::Vec2 point) {
        engine.input().queue({platform::PointerPhase::Down, 0, point});
        engine.step(kFrame);
        engine.input().queue({platform::PointerPhase::Up, 0, point});
        engine.step(kFrame);
    }
    void tap(std::string_view name, std::string_view parent = {}) {
        platform::SceneObject* target = find(name, parent);
        ASSERT_NE(target, nullptr) << name << " in " << engine.activeSceneName();
        tapAt(centreOf(*target));
    }
    // A finger put down at `from`, moved sideways by `dx` pixels in `steps` moves, then lifted
    // (at once, or after `holdFrames` frames at rest).
    void swipe(platform::Vec2 from, float dx, int steps = 6, int holdFrames = 0) {
        engine.input().queue({platform::PointerPhase::Down, 0, from});
        engine.step(kFrame);
        platform::Vec2 at = from;
        for (int i = 1; i <= steps; ++i) {
            at = {from.x + dx * static_cast<float>(i) / static_cast<float>(steps), from.y};
            engine.input().queue({platform::PointerPhase::Move, 0, at});
            engine.step(kFrame);
        }
        frames(holdFrames);
        engine.input().queue({platform::PointerPhase::Up, 0, at});
        engine.step(kFrame);
    }
    // A tap anywhere, once the video is revealed.
    void skipVideo() {
        frames(5);
        tapAt({static_cast<float>(engine.screenWidth()) * 0.5f,
               static_cast<float>(engine.screenHeight()) * 0.5f});
    }

    platform::Engine engine;

private:
    static platform::EngineConfig config(int width, int height, bool freshData) {
        platform::EngineConfig c;
        c.screenWidth = width;
        c.screenHeight = height;
        c.assetDir = PEMMO_TEST_ASSET_DIR;
        c.dataDir = dataDir();
        if (freshData) {
            std::filesystem::remove_all(c.dataDir);
        }
        std::filesystem::create_directories(c.dataDir);
        return c;
    }
};

// Removes the test's data folder when it goes, never throwing. A fixture holds it before its
// drivers so that it goes after them: a game still saving in the background has finished then.
class TestDataFolder {
public:
    TestDataFolder() = default;
    TestDataFolder(const TestDataFolder&) = delete;
    TestDataFolder& operator=(const TestDataFolder&) = delete;
    ~TestDataFolder() {
        std::error_code ignored;
        const std::filesystem::path folder = SceneDriver::dataDir();
        std::filesystem::remove_all(folder, ignored);
        std::filesystem::remove(folder.parent_path(), ignored);  // the process's, once empty
    }
};
