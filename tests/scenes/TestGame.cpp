/*
 * Builds a small scene of a camera, a screen and a ball, and keeps its rules: presses on the ball
 * count as taps, and the third tap awards a sticker through the screen. Pausing goes through the
 * same screen, which the game reaches by the reference that build sets.
 */
#include "TestGame.h"

#include "platform/Engine.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/toolkit/Image.h"
#include "stickers/StickersManager.h"
#include "ui/GameKit.h"
#include "ui/GameScreen.h"

void TestGame::build(platform::Engine& engine, bool coveredBall) {
    const ui::GameKit kit(engine, stickers::Minigame::Chase);
    platform::SceneObject& camera = kit.camera({0.7f, 0.85f, 1, 1}, {.worldWidth = 16});
    auto& game = camera.addComponent<TestGame>();
    ui::GameScreen& screen = kit.screen();
    screen.setController(game);
    game.screen = screen;

    platform::SceneObject& ball = engine.createObject("Ball");
    ball.addComponent<platform::CircleCollider2D>().setRadius(1.5f);
    ball.addComponent<TestBall>().game = game;
    if (coveredBall) {
        platform::SceneObject& cover =
            kit.screenKit().element(*screen.Hud, "Cover", {0.5f, 0.5f}, {}, {400, 400});
        cover.addComponent<platform::Image>().setColor({1, 1, 1, 0.5f});
    }
}

void TestGame::PauseGame() {
    if (screen && screen->ShowPauseMenu()) {
        ++pauses;
    }
}

void TestGame::UnpauseGame() {
    if (screen) {
        screen->HidePauseMenu();
    }
}

void TestGame::Tapped() {
    // Equality, not at-least: taps 1, 2 and 4 return here, so further taps bring no second award.
    if (++taps != kTapsToWin || !screen) {
        return;
    }
    const stickers::Sticker* helicopter =
        stickers::StickersManager::Instance().GetSticker("chase-helicopter");
    // The callback runs later, so it holds a Ref and tests it in case the game has gone by then.
    screen->AwardSticker(*helicopter, ui::AwardRule::DoubleFirstTime,
                         [self = platform::Ref<TestGame>(*this)] {
                             if (self) {
                                 self->rewarded = true;
                             }
                         });
}
