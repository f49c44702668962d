/*
 * Checks that the Car scene has its menu three frames after starting.
 */
#include <gtest/gtest.h>

#include "SceneDriver.h"

TEST(CarScene, OpensOnTheCarMenu) {
    SceneDriver game;
    game.engine.startScene("RoadDrawingGame");
    game.frames(3);
    EXPECT_NE(game.find("CarMenu"), nullptr);
}
