#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ChasePlayer.h"
#include "SceneDriver.h"
#include "games/chase/ChaseToyTemplates.h"
#include "scenes/SceneNames.h"
#include "services/PlayerPrefsManager.h"

// A fresh chase in a fresh data folder; the tutorial is stored as done unless a test wants the
// first visit.
class ChaseFixture : public ::testing::Test {
protected:
    static constexpr std::string_view kScene = "ChasingFlyingObjectsGame";

    TestDataFolder dataFolder_;  // first: it goes after the drivers

    static void start(SceneDriver& driver, bool tutorialDone = true) {
        services::PlayerPrefsManager::SetTutorialDoneChasingFlyingObject(tutorialDone);
        driver.engine.startScene(kScene);
        driver.frames(2);
    }

    // A toy of the scene's templates put down at a world point (its root).
    static platform::SceneObject& place(SceneDriver& driver, std::string_view toy,
                                        platform::Vec3 at) {
        platform::InstantiateOptions where;
        where.position = at;
        return driver.engine.instantiate(chase::ChaseToyTemplates::toy(toy), where);
    }
};
