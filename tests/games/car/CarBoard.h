#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "SceneDriver.h"
#include "games/car/Car.h"
#include "games/car/RoadDrawingGame.h"
#include "games/car/RoadDrawingMenu.h"
#include "games/car/RoadGenerator2.h"
#include "platform/render/Camera.h"
#include "stickers/StickersManager.h"

// The Car game's scene as a child plays it: a car picked on the menu, then a finger on the
// board, moved in world units and put in as pointer events one frame at a time.
class CarBoard {
public:
    static constexpr std::string_view kScene = "RoadDrawingGame";
    static constexpr float kStep = 0.15f;  // units the finger moves a frame

    explicit CarBoard(int width = 1280, int height = 800, bool freshData = true)
        : game(width, height, freshData) {}

    void open() {
        game.engine.startScene(kScene);
        game.frames(3);
    }
    // Opens the scene and picks the car whose button has this name; the board shows.
    void play(std::string_view button = "Van") {
        open();
        game.tap(button);
        game.frames(3);
    }

    car::RoadDrawingGame& board() {
        return *game.engine.findObjectOfType<car::RoadDrawingGame>(true);
    }
    car::RoadDrawingMenu& menu() {
        return *game.engine.findObjectOfType<car::RoadDrawingMenu>(true);
    }
    car::RoadGenerator2& road() { return *board().roadGenerator(); }
    car::Car& car() { return *board().car(); }
    car::RoadDrawingGameState state() { return board().gameState(); }
    platform::Vec3 carAt() { return board().carObject->transform().position(); }
    platform::SceneObject& finish() { return *board().finishObject; }

    // A board of our own making: no corners, or the given ones, the car and the finish at
    // their first places (the finish entered moving right).
    void layOut(std::vector<platform::Vec3> corners = {},
                const platform::ObjectTemplate* corner = nullptr) {
        car::RoadDrawingGame& b = board();
        if (corner != nullptr) {
            b.cornerPrefabs = {corner};
        }
        b.showTutorialOnStart = false;
        b.StartNewGame(static_cast<int>(corners.size()));
        b.ResetCarPosition();
        b.ResetState();
        b.carObject->transform().setLocalEulerAngles({0, 0, 0});
        finish().transform().setPosition({4.6f, -1, 0});
        finish().transform().setEulerAngles({0, 0, 90});
        for (std::size_t i = 0; i < corners.size(); ++i) {
            b.currentObjects()[i]->transform().setPosition(corners[i]);
            b.currentObjects()[i]->transform().setEulerAngles({0, 0, 0});
        }
        game.frames(2);
    }

    platform::Vec2 pixels(platform::Vec3 world) {
        const platform::Vec3 p = platform::Camera::main(game.engine)->worldToScreenPoint(world);
        return {p.x, p.y};
    }
    void press(platform::Vec3 at) {
        finger_ = at;
        game.engine.input().queue({platform::PointerPhase::Down, 0, pixels(at)});
        game.frames(1);
    }
    void moveTo(platform::Vec3 at) {
        finger_ = at;
        game.engine.input().queue({platform::PointerPhase::Move, 0, pixels(at)});
        game.frames(1);
    }
    void release() {
        game.engine.input().queue({platform::PointerPhase::Up, 0, pixels(finger_)});
        game.frames(1);
    }
    // Moves the held finger through the points, `step` units a frame; stops early when the
    // board leaves the drawing (the road failed or was accepted).
    void drawThrough(const std::vector<platform::Vec3>& points, float step = kStep) {
        for (const platform::Vec3& target : points) {
            while (platform::Vec3::distance(finger_, target) > 1e-4f) {
                const platform::Vec3 to = target - finger_;
                const float length = to.length();
                moveTo(length <= step ? target : finger_ + to * (step / length));
                if (state() != car::RoadDrawingGameState::Drawing) {
                    return;
                }
            }
        }
    }
    // Presses at the first point, draws through the rest and lets go.
    void draw(const std::vector<platform::Vec3>& points, float step = kStep) {
        press(points.front());
        drawThrough({points.begin() + 1, points.end()}, step);
        release();
    }
    // Frames until the board is in `state`, at most `limit`; false if it never gets there.
    bool waitFor(car::RoadDrawingGameState wanted, int limit = 900) {
        for (int i = 0; i < limit && state() != wanted; ++i) {
            game.frames(1);
        }
        return state() == wanted;
    }

    SceneDriver game;

private:
    platform::Vec3 finger_;
};
