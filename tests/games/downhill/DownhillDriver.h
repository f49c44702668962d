#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SceneDriver.h"
#include "games/downhill/DownhillCart.h"
#include "games/downhill/DownhillDrivingGame.h"
#include "games/downhill/DownhillTemplates.h"
#include "platform/Random.h"
#include "platform/render/Camera.h"
#include "scenes/SceneNames.h"
#include "services/SpriteAnimator.h"
#include "stickers/StickersManager.h"
#include "ui/GameScreen.h"
#include "ui/ProgressIndicator.h"

// A second of the ride, in frames.
inline constexpr int kSecond = 60;

// The ride over the baked assets, started directly (as `pemmo --scene DownhillDrivingGame`
// does, with the same seed), with helpers to reach its moments and to put things in its way.
class DownhillDriver {
public:
    explicit DownhillDriver(int width = 1280, int height = 800, bool freshData = true,
                            bool allStickers = false)
        : scene(width, height, freshData) {
        if (allStickers) {
            stickers::StickersManager::Instance().CompleteAllProgress();
        }
        platform::Random::shared().seed(1);
        scene.engine.startScene(scenes::SceneNames::DownhillDrivingGame);
        // The first frame starts the game (a new game at the first level).
        scene.frames(1);
    }

    platform::Engine& engine() { return scene.engine; }
    downhill::DownhillDrivingGame& game() {
        return *scene.engine.findObjectOfType<downhill::DownhillDrivingGame>();
    }
    downhill::DownhillCart& cart() {
        return *scene.engine.findObjectOfType<downhill::DownhillCart>();
    }
    ui::GameScreen& screen() { return *scene.engine.findObjectOfType<ui::GameScreen>(); }
    void frames(int n) { scene.frames(n); }

    // Frames until `done` holds (at most `limit`); whether it did.
    template <class Done>
    bool until(Done done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) {
            scene.frames(1);
        }
        return done();
    }
    // Until the cart drives in its first stance with the camera following it.
    void untilDriving() {
        ASSERT_TRUE(until([this] {
            return cart().state == downhill::CartState::DriveFF &&
                   game().isCameraFollowingPlayerObject;
        }));
    }
    // Nothing new comes along: the test puts in what it needs.
    void quiet() { game().spawnNewObjectsAndObstacles = false; }
    // The cart stays where it started, left of the view, and the view stays still: the road is
    // the test's own.
    void standStill() {
        quiet();
        game().gameSpeed = 0;
    }
    // The middle of the view, on the ground.
    float viewX() { return game().transform().position().x; }

    // A tap on the road in the middle of the screen, away from the pause button.
    void tapRoad() {
        scene.tapAt({static_cast<float>(scene.engine.screenWidth()) * 0.5f,
                     static_cast<float>(scene.engine.screenHeight()) * 0.6f});
    }
    // Pointer down (without the lift) this coming frame, as a replay has it.
    void pressRoad() { scene.engine.input().queue({platform::PointerPhase::Down, 0, roadPoint()}); }
    void liftRoad() { scene.engine.input().queue({platform::PointerPhase::Up, 0, roadPoint()}); }
    platform::Vec2 roadPoint() const {
        return {static_cast<float>(scene.engine.screenWidth()) * 0.5f,
                static_cast<float>(scene.engine.screenHeight()) * 0.6f};
    }

    // An instance of a collectable (by template name), an obstacle or any template, `ahead`
    // units in front of the cart's middle and `up` above the ground.
    platform::SceneObject& place(const platform::ObjectTemplate& t, float ahead, float up) {
        platform::SceneObject& o = scene.engine.instantiate(t);
        const platform::Vec3 at = cart().transform().position();
        o.transform().setPosition({at.x + ahead, up, 0});
        return o;
    }
    platform::SceneObject& place(const char* collectable, float ahead, float up) {
        return place(*downhill::DownhillTemplates::collectable(collectable), ahead, up);
    }
    // Reported caught, as the cart reports a thing that reached its box.
    void caught(const char* collectable) {
        platform::SceneObject& o = place(collectable, 40, 30);
        game().OnObjectCollected(o);
        scene.engine.destroy(o);
    }

    float barFill() {
        ui::ProgressIndicator* bar = game().progressIndicator.get();
        return bar != nullptr && bar->fullImage ? bar->fullImage->fillAmount() : -1.0f;
    }
    int amount(const char* sticker) {
        return stickers::StickersManager::Instance().GetStickerAmount(sticker);
    }
    int frameOfHero() { return cart().animator()->CurrentAnimationFrame(); }
    std::string heroAnimation() { return cart().animator()->CurrentAnimationName(); }

    SceneDriver scene;
};

// Each test in its own data folder, removed afterwards.
class DownhillTest : public ::testing::Test {
protected:
    TestDataFolder dataFolder_;  // first: it goes after the drivers
};
