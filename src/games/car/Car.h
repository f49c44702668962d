#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "games/car/CarType.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec3.h"
#include "services/PausableInterface.h"

namespace platform {
class AudioSource;
class SpriteRenderer;
struct Sprite;
}  // namespace platform

namespace car {

// The car of the Car game: drives along a road's centre points, speeding up on the straight,
// braking in bends and turning to face where it goes, with its engine humming; at the end of a
// one-way road it calls back, a closed road it drives round and round. Its children "car" and
// "shadow" show the chosen type's pictures.
class Car : public platform::Component, public services::PausableInterface {
public:
    // One type's pictures, driving and sounds (configured per scene).
    struct CarDefinition {
        car::CarType CarType = car::CarType::Car;
        std::shared_ptr<const platform::Sprite> CarSprite;
        std::shared_ptr<const platform::Sprite> ShadowSprite;
        float CarBrakingStrenght = 1.1f;
        float CarAcceleration = 0.06f;
        float MaxCarSpeed = 3.5f;
        float MinCarSpeed = 2.0f;
        std::string DriveSound;
        std::string StopSound;
    };

    std::vector<CarDefinition> carDefinitions;
    float minCarSpeed = 1.5f;
    float maxCarSpeed = 3.5f;
    float carAcceleration = 0.2f;
    float carBrakingStrenght = 0.8f;
    // The part of the way the heading turns towards the direction of travel in a frame.
    float carTurnStrength = 1.0f;
    float currentCarSpeed = 0.0f;  // units per second, kept from one drive to the next
    // Tyres squeal in turn from these when the car brakes hard for a bend (none: silent).
    std::vector<std::string> skidSounds;

    car::CarType CarType() const { return carType; }
    void SetCarType(car::CarType type);
    bool IsDriving() const { return isDriving; }
    bool isPaused() const { return isPaused_; }
    bool looping() const { return loop; }
    int currentCarAnimationPoint() const { return currentPoint; }
    // The engine loop of the current type (null when its sound is missing).
    platform::AudioSource* engineSound() const;

    void DriveThroughPoints(std::vector<platform::Vec3> points, std::function<void()> callback);
    void DriveThroughPointsInLoop(std::vector<platform::Vec3> points);
    void StopCarAnimation();
    void Pause() override;
    void Resume() override;

protected:
    void onCreate() override;
    void onTick() override;
    void onDestroy() override;

private:
    void startDrive(std::vector<platform::Vec3> points, bool loops, std::function<void()> callback);
    void destroyEngineSound();
    void squealIfBraking(float braked);
    // The way into point `index`, for a car standing on it.
    platform::Vec3 directionInto(int index) const;

    car::CarType carType = car::CarType::Car;
    bool isPaused_ = false;
    bool isDriving = false;
    bool loop = false;
    platform::Ref<platform::SpriteRenderer> carSpriteRenderer;
    platform::Ref<platform::SpriteRenderer> shadowSpriteRenderer;
    std::vector<platform::Vec3> points;
    int currentPoint = 0;
    std::function<void()> onDriveCompleteCallback;
    platform::Ref<platform::AudioSource> carSoundSource;
    std::string stopSoundName;
    float engineVolume = 1.0f;  // the loop's own level, given back after a pause
    std::size_t nextSkid_ = 0;
    double lastSkid_ = -1.0e9;  // game time of the last squeal
};

}  // namespace car
