/*
 * Draws one arched road from the car to the finish and saves four screenshots on the way, printing
 * positions and states to the console. It has no expectations: its results are for looking at.
 */
#include <gtest/gtest.h>

#include <iostream>

#include "SceneDriver.h"
#include "games/car/Car.h"
#include "games/car/RoadDrawingGame.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"

namespace {
void shot(platform::Engine& e, const std::string& file) {
    std::string err;
    auto img = platform::Screenshot::capture(platform::Renderer::of(e).drawList(), err);
    platform::Screenshot::writePng(*img, file, err);
}
platform::Vec2 px(platform::Engine& e, platform::Vec3 w) {
    auto p = platform::Camera::main(e)->worldToScreenPoint(w);
    return {p.x, p.y};
}
}  // namespace

TEST(CarScratch, Shots) {
    SceneDriver game;
    platform::Renderer::of(game.engine);
    game.engine.startScene("RoadDrawingGame");
    game.frames(3);
    game.tap("Van");
    // 150 frames are 2.5 seconds, past the 1.5 seconds after which the hint shows on an untouched
    // board.
    game.frames(150);
    shot(game.engine, "/tmp/car/hint.png");
    auto* board = game.engine.findObjectOfType<car::RoadDrawingGame>();
    const platform::Vec3 from = board->carObject->transform().position();
    const platform::Vec3 to = board->finishObject->transform().position();
    std::cout << "car " << from.x << "," << from.y << " finish " << to.x << "," << to.y << "\n";
    game.engine.input().queue({platform::PointerPhase::Down, 0, px(game.engine, from)});
    game.frames(1);
    const int steps = 60;
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        platform::Vec3 at = from + (to - from) * t;
        // The lift is zero at both ends and 2 units halfway, at i = 30, so the road still starts
        // at the car and ends at the finish.
        at.y += 2.0f * std::sin(t * 3.14159f);
        // Taken before move 40 is queued, so the picture shows the road after 39 moves.
        if (i == 40)
            shot(game.engine, "/tmp/car/drawing.png");
        game.engine.input().queue({platform::PointerPhase::Move, 0, px(game.engine, at)});
        game.frames(1);
        // Any state but Drawing means the road was accepted or failed, and further moves would add
        // nothing to it.
        if (board->gameState() != car::RoadDrawingGameState::Drawing) {
            std::cout << "state " << static_cast<int>(board->gameState()) << " at " << i << "\n";
            break;
        }
    }
    game.frames(30);
    shot(game.engine, "/tmp/car/driving.png");
    game.engine.input().queue({platform::PointerPhase::Up, 0, px(game.engine, to)});
    game.frames(200);
    std::cout << "state " << static_cast<int>(board->gameState()) << " plays "
              << board->totalPlays() << " corners " << board->currentObjects().size() << "\n";
    shot(game.engine, "/tmp/car/next.png");
}
