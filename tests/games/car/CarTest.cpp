/*
 * Tests Car without the board around it. makeCar() builds a scene holding a single car with its
 * two sprites and two car definitions, then each test gives the car points to drive through and
 * steps the engine frame by frame, comparing position, speed, heading and engine loop. Until a
 * test calls SetCarType, the car drives with its default values and not those of a definition.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "SceneDriver.h"
#include "games/car/Car.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "services/SoundEffectNames.h"

using car::Car;
using car::CarType;
using platform::Vec3;

namespace {

constexpr float kFrame = SceneDriver::kFrame;

// A car alone in a scene of its own, with the catalogue's sounds.
class CarTest : public ::testing::Test {
protected:
    TestDataFolder dataFolder_;  // first: it goes after the drivers

    Car& makeCar() {
        game.engine.scenes().add("CarAlone", [](platform::Engine& e) {
            platform::SceneObject& root = e.createObject("Car");
            e.createObject("car", &root).addComponent<platform::SpriteRenderer>();
            e.createObject("shadow", &root).addComponent<platform::SpriteRenderer>();
            auto& c = root.addComponent<Car>();
            Car::CarDefinition green;
            green.CarType = CarType::Van;
            green.DriveSound = std::string(services::SoundEffectNames::CarGreenDriveLoop);
            green.StopSound = std::string(services::SoundEffectNames::CarGreenStop);
            Car::CarDefinition silent;
            // The Jeep stands for a car whose engine sound cannot be found, so that tests can
            // drive one with no engine loop.
            silent.CarType = CarType::Jeep;
            silent.DriveSound = "no-such-engine";
            c.carDefinitions = {green, silent};
        });
        game.engine.startScene("CarAlone");
        game.frames(1);
        return *game.engine.findObjectOfType<Car>();
    }
    Vec3 at(const Car& c) { return c.transform().position(); }

    SceneDriver game;
};

TEST_F(CarTest, OnTheStraightTheSpeedClosesAFifthOfTheGapAFrameAndMovesTwiceAsFar) {
    Car& c = makeCar();
    c.currentCarSpeed = 2.0f;
    c.DriveThroughPoints({{0, 0, 0}, {100, 0, 0}}, {});
    float expected = 2.0f;
    for (int frame = 0; frame < 6; ++frame) {
        const Vec3 before = at(c);
        game.frames(1);
        // The gap to the top speed of 3.5 shrinks by a fifth: 2.0 becomes 2.3, then 2.54. The
        // distance checked below uses the speed after this update, so the first frame moves 2.3 *
        // 2 * kFrame and not 2.0 * 2 * kFrame.
        expected += (3.5f - expected) * 0.2f;  // the default acceleration
        EXPECT_NEAR(c.currentCarSpeed, expected, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(at(c).x - before.x, expected * kFrame * 2.0f, 1e-4f) << "frame " << frame;
    }
    // The definition's driving replaces the defaults.
    c.SetCarType(CarType::Van);
    // makeCar() gives the van no acceleration of its own, so 0.06 is the value a definition has
    // when nothing is set.
    EXPECT_EQ(c.carAcceleration, 0.06f);
    EXPECT_EQ(c.maxCarSpeed, 3.5f);
}

TEST_F(CarTest, ASharpBendAheadBrakesTheCarToItsSlowest) {
    Car& c = makeCar();
    c.currentCarSpeed = 3.5f;
    // Points ahead turn a right angle: full braking every frame until the bend is passed.
    std::vector<Vec3> road{{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 5, 0}, {10, 10, 0}};
    c.DriveThroughPoints(road, {});
    // At top speed four frames cover less than half a unit, so the car is still far from the bend
    // at x = 10: the braking comes from looking ahead. The speed has to land exactly on the
    // minimum, not just near it.
    game.frames(4);
    EXPECT_EQ(c.currentCarSpeed, c.minCarSpeed);
}

TEST_F(CarTest, WithFullTurnStrengthTheHeadingSnapsToTheWayItGoes) {
    Car& c = makeCar();
    c.carTurnStrength = 1.0f;
    c.DriveThroughPoints({{0, 0, 0}, {0, 50, 0}}, {});
    game.frames(1);
    EXPECT_NEAR(c.transform().localEulerAngles().z, 90.0f, 1e-3f) << "up the screen";
    c.StopCarAnimation();
    // Down and to the left is 225 degrees. The angle may also be given as -135, which the fmod
    // below folds into 0 to 360 before comparing.
    c.DriveThroughPoints({at(c), at(c) + Vec3{-50, -50, 0}}, {});
    game.frames(1);
    EXPECT_NEAR(std::fmod(c.transform().localEulerAngles().z + 360.0f, 360.0f), 225.0f, 1e-3f);
}

TEST_F(CarTest, AOneSegmentRoadIsDrivenToItsEndAndCallsBackOnce) {
    Car& c = makeCar();
    c.SetCarType(CarType::Van);
    int calls = 0;
    // The callback runs before the car drops its driving state, so code called from it still sees
    // IsDriving() as true. The frames left over after the end show that it is not called again.
    c.DriveThroughPoints({{0, 0, 0}, {2, 0, 0}}, [&calls, &c] {
        ++calls;
        EXPECT_TRUE(c.IsDriving()) << "still driving inside the call";
    });
    ASSERT_NE(c.engineSound(), nullptr);
    EXPECT_TRUE(c.engineSound()->isPlaying());
    for (int i = 0; i < 120; ++i) {
        game.frames(1);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(c.IsDriving());
    EXPECT_GT(at(c).x, 1.9f);
    EXPECT_TRUE(c.engineSound()->isPlaying()) << "the engine hums on until stopped";
}

TEST_F(CarTest, SettingTheSameTypeTwiceMakesANewEngineLoop) {
    Car& c = makeCar();
    c.SetCarType(CarType::Van);
    // The Ref turns false once the old source is destroyed, which a raw pointer could not show.
    // The frame run after the second SetCarType gives that destruction time to happen.
    const platform::Ref<platform::AudioSource> first(*c.engineSound());
    c.SetCarType(CarType::Van);
    game.frames(1);
    ASSERT_NE(c.engineSound(), nullptr);
    EXPECT_NE(c.engineSound(), first.get());
    EXPECT_FALSE(first) << "the old loop is gone";
}

TEST_F(CarTest, ACarWithoutAnEngineSoundDrivesAndItsLoopGoesWithIt) {
    Car& c = makeCar();
    c.SetCarType(CarType::Jeep);  // its drive sound is not in the catalogue
    EXPECT_EQ(c.engineSound(), nullptr);
    c.DriveThroughPoints({{0, 0, 0}, {3, 0, 0}}, {});
    // With no engine loop, pausing and resuming have no volume to silence or restore, and must
    // still leave the car driving.
    c.Pause();
    c.Resume();
    game.frames(5);
    EXPECT_GT(at(c).x, 0.1f);
    c.StopCarAnimation();

    c.SetCarType(CarType::Van);
    const platform::Ref<platform::AudioSource> loop(*c.engineSound());
    game.engine.destroy(c.object());
    game.frames(1);
    EXPECT_FALSE(loop) << "the engine loop dies with the car";
}

TEST_F(CarTest, PausedTheCarStandsAndItsEngineIsSilent) {
    Car& c = makeCar();
    c.SetCarType(CarType::Van);
    c.DriveThroughPoints({{0, 0, 0}, {30, 0, 0}}, {});
    game.frames(3);
    // Pausing sets the loop's volume to zero and resuming has to bring back this exact value, so
    // it is read before the pause. A paused car still counts as driving.
    const float volume = c.engineSound()->volume();
    c.Pause();
    const Vec3 stood = at(c);
    game.frames(10);
    EXPECT_EQ(at(c), stood);
    EXPECT_EQ(c.engineSound()->volume(), 0.0f);
    EXPECT_TRUE(c.IsDriving());
    c.Resume();
    EXPECT_EQ(c.engineSound()->volume(), volume);
    game.frames(1);
    EXPECT_GT(at(c).x, stood.x);
}

TEST_F(CarTest, ALoopStartsOverWithoutLookingBeforeItsFirstPoint) {
    Car& c = makeCar();
    // Standing on the only point of a loop: every lap starts over at index 0 on that point.
    c.DriveThroughPointsInLoop({{0, 0, 0}});
    game.frames(5);
    EXPECT_TRUE(c.IsDriving());
    EXPECT_EQ(c.currentCarAnimationPoint(), 0);
    // And a real loop goes round and round.
    c.StopCarAnimation();
    std::vector<Vec3> ring;
    // 24 points 15 degrees apart. The first point is not repeated at the end, so the loop itself
    // has to lead from index 23 back to 0.
    for (int i = 0; i < 24; ++i) {
        const float a = static_cast<float>(i) * 2.0f * 3.14159265f / 24.0f;
        ring.push_back({2.0f * std::cos(a), 2.0f * std::sin(a), 0});
    }
    c.transform().setPosition(ring[0]);
    c.DriveThroughPointsInLoop(ring);
    int laps = 0;
    int previous = c.currentCarAnimationPoint();
    for (int i = 0; i < 600; ++i) {
        game.frames(1);
        // The index falls when a lap starts over, and each fall counts as one lap. The ring is
        // about 12.5 units round, and ten seconds at the top speed of 7 units a second make about
        // five laps; asking for three leaves room for slowing down.
        laps += c.currentCarAnimationPoint() < previous ? 1 : 0;
        previous = c.currentCarAnimationPoint();
    }
    EXPECT_GE(laps, 3);
    EXPECT_TRUE(c.IsDriving());
}

}  // namespace
