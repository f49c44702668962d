#pragma once

#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/physics/PointerListener.h"
#include "ui/PausableGame.h"

namespace platform {
class Engine;
}
namespace ui {
class GameScreen;
}

// The smallest whole game on the kit, for the tests: tap the ball three times to win the
// helicopter sticker. Its scene, "TestGame", optionally has a button lying over the ball.
class TestGame : public platform::Component, public ui::PausableGame {
public:
    static constexpr std::string_view kScene = "TestGame";
    static constexpr std::string_view kCoveredScene = "TestGameCovered";
    static constexpr int kTapsToWin = 3;

    static void build(platform::Engine& engine, bool coveredBall);

    int taps = 0;
    int pauses = 0;
    bool rewarded = false;  // the popup has gone and the game goes on
    platform::Ref<ui::GameScreen> screen;

    void PauseGame() override;
    void UnpauseGame() override;
    void Tapped();
};

// The ball's press goes to the game.
class TestBall : public platform::Component, public platform::PointerListener {
public:
    platform::Ref<TestGame> game;
    void onPointerPress(platform::Vec2) override {
        if (game) {
            game->Tapped();
        }
    }
};
