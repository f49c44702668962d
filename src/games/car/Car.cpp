/*
 * Moves a car along a list of points, one step per tick, easing its speed towards a maximum,
 * cutting it before bends and turning the car into the direction of travel. Both public drive
 * calls go through startDrive, which stores the road and starts the engine loop; onTick then moves
 * the car until the last point is passed. SetCarType supplies pictures, speeds and sounds and
 * belongs before a drive, since startDrive plays only the loop that exists by then. A tick moves
 * the car only while isDriving is set and isPaused_ is not.
 */
#include "games/car/Car.h"

#include <cmath>
#include <utility>

#include "games/car/BoardSpace.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MathUtil.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "services/SoundManager.h"

namespace car {

using platform::MathUtil;
using platform::Vec3;

namespace {

constexpr float kOnThePoint = 0.0001f;   // units: standing on the target point
constexpr float kFullBrakeBend = 45.0f;  // degrees between segments that brake fully
constexpr float kSquealingBrake = 0.5f;  // speed lost in a frame that makes the tyres squeal
constexpr double kSquealPause = 0.8;     // seconds between squeals

}  // namespace

// The children are looked up once, so they must carry their renderers by now; SetCarType skips the
// picture of a missing one.
void Car::onCreate() {
    isPaused_ = false;
    if (platform::SceneObject* shadow = object().findChild("shadow")) {
        shadowSpriteRenderer = shadow->getComponent<platform::SpriteRenderer>();
    }
    if (platform::SceneObject* body = object().findChild("car")) {
        carSpriteRenderer = body->getComponent<platform::SpriteRenderer>();
    }
}

void Car::onDestroy() {
    destroyEngineSound();
}

platform::AudioSource* Car::engineSound() const {
    return carSoundSource.get();
}

void Car::destroyEngineSound() {
    if (platform::AudioSource* source = carSoundSource.get()) {
        source->stop();
        source->engine().destroy(*source);
    }
    // With the reference empty, a type whose drive sound cannot be created stays silent.
    carSoundSource = {};
}

void Car::SetCarType(car::CarType type) {
    carType = type;
    const CarDefinition* definition = nullptr;
    for (const CarDefinition& d : carDefinitions) {
        if (d.CarType == type) {
            definition = &d;
            break;
        }
    }
    // Only carType has changed at this point; the pictures, limits and sounds in use stay as they
    // were.
    if (definition == nullptr) {
        platform::Log::warning("No car definition for the type " + std::string(carTypeName(type)));
        return;
    }
    if (platform::SpriteRenderer* body = carSpriteRenderer.get()) {
        body->setSprite(definition->CarSprite);
    }
    if (platform::SpriteRenderer* shadow = shadowSpriteRenderer.get()) {
        shadow->setSprite(definition->ShadowSprite);
    }
    carBrakingStrenght = definition->CarBrakingStrenght;
    carAcceleration = definition->CarAcceleration;
    maxCarSpeed = definition->MaxCarSpeed;
    minCarSpeed = definition->MinCarSpeed;
    destroyEngineSound();
    if (platform::AudioSource* source = services::SoundManager::Instance().CreateLoopableSFX(
            definition->DriveSound, -1, true)) {
        carSoundSource = *source;
        engineVolume = source->volume();
    }
    stopSoundName = definition->StopSound;
}

void Car::DriveThroughPoints(std::vector<Vec3> road, std::function<void()> callback) {
    startDrive(std::move(road), false, std::move(callback));
}

void Car::DriveThroughPointsInLoop(std::vector<Vec3> road) {
    startDrive(std::move(road), true, {});
}

void Car::startDrive(std::vector<Vec3> road, bool loops, std::function<void()> callback) {
    isDriving = true;
    loop = loops;
    // Point 0 counts as the place where the car already stands, so the first target is point 1. A
    // one-way road of fewer than two points calls back on the next unpaused tick.
    currentPoint = 1;
    points = std::move(road);
    onDriveCompleteCallback = std::move(callback);
    if (platform::AudioSource* source = carSoundSource.get()) {
        // A drive begun during a pause starts its loop muted, and Resume brings the volume back.
        source->setVolume(isPaused_ ? 0.0f : engineVolume);
        source->play();
    }
}

void Car::StopCarAnimation() {
    if (!isDriving) {
        return;
    }
    currentPoint = 0;
    isDriving = false;
    if (platform::AudioSource* source = carSoundSource.get()) {
        source->stop();
    }
    services::SoundManager::Instance().PlaySFX(stopSoundName, 1.0f, {});
}

void Car::Pause() {
    isPaused_ = true;
    if (platform::AudioSource* source = carSoundSource.get(); source != nullptr && isDriving) {
        source->setVolume(0.0f);
    }
}

void Car::Resume() {
    isPaused_ = false;
    if (platform::AudioSource* source = carSoundSource.get(); source != nullptr && isDriving) {
        source->setVolume(engineVolume);
    }
}

Vec3 Car::directionInto(int index) const {
    const int n = static_cast<int>(points.size());
    if (index > 0) {
        return points[static_cast<std::size_t>(index)] -
               points[static_cast<std::size_t>(index - 1)];
    }
    // The first point has nothing before it: a loop comes to it from its last point, a road
    // starts along its first stretch.
    if (n < 2) {
        return {};
    }
    return loop ? points.front() - points.back() : points[1] - points[0];
}

void Car::squealIfBraking(float braked) {
    const double now = engine().time().time();
    // The empty check also keeps the modulo below from dividing by zero. When the clamp in onTick
    // lifts a slow car to minCarSpeed, braked is negative and nothing squeals.
    if (skidSounds.empty() || braked < kSquealingBrake || now - lastSkid_ < kSquealPause) {
        return;
    }
    lastSkid_ = now;
    services::SoundManager::Instance().PlaySFX(skidSounds[nextSkid_++ % skidSounds.size()]);
}

void Car::onTick() {
    if (!isDriving || isPaused_) {
        return;
    }
    const int n = static_cast<int>(points.size());
    int i = currentPoint;
    if (i < n) {
        const float frameTime = engine().time().deltaTime();
        platform::Transform& t = transform();
        Vec3 x = t.position();

        // Each tick closes a fixed part of the gap: at 2.0 with a maximum of 3.5 and an
        // acceleration of 0.06 the gain is 0.09.
        currentCarSpeed += (maxCarSpeed - currentCarSpeed) * carAcceleration;

        Vec3 toTarget = points[static_cast<std::size_t>(i)] - x;
        if (toTarget.length() <= kOnThePoint) {
            toTarget = directionInto(i);
        }
        const Vec3 direction = toTarget.normalized();

        float bend = 0.0f;
        // The bend measured lies at the point after the target, so braking starts a stretch early.
        // It needs two points beyond i, so for the last two targets bend stays 0, in a loop as
        // well.
        if (i < n - 2) {
            const auto at = [this](int k) { return points[static_cast<std::size_t>(k)]; };
            bend = MathUtil::signedAngle((at(i + 1) - at(i)).normalized(),
                                         (at(i + 2) - at(i + 1)).normalized(), kTowardsViewer);
        }
        // A bend of 45 degrees or more with a strength of 1.1 takes 3.5 down to 2.4, a loss of 1.1
        // that is enough for a squeal.
        const float unbraked = currentCarSpeed;
        currentCarSpeed -=
            std::abs(MathUtil::clamp(bend / kFullBrakeBend, -1.0f, 1.0f)) * carBrakingStrenght;
        currentCarSpeed = MathUtil::clamp(currentCarSpeed, minCarSpeed, maxCarSpeed);
        squealIfBraking(unbraked - currentCarSpeed);

        const float step = currentCarSpeed * frameTime * 2.0f;
        Vec3 move = direction * step;
        // Each point passed in this frame adds one more step of movement.
        while (move.length() > toTarget.length()) {
            ++i;
            // Past the last point, toTarget and move keep their values, so the car ends up to one
            // step beyond it, still facing along its last way.
            if (i >= n) {
                break;
            }
            x += move;
            toTarget = points[static_cast<std::size_t>(i)] - x;
            move = toTarget.normalized() * step;
        }
        x += move;
        t.setPosition(x);

        if (toTarget.length() > kOnThePoint) {
            const float heading =
                MathUtil::signedAngle(toTarget.normalized(), kRight, kTowardsViewer);
            const Vec3 euler = t.localEulerAngles();
            // With a strength of 0.35, a heading 90 degrees off turns the car by 31.5 in this
            // tick; a strength of 1 turns it the whole way at once.
            const float turned = euler.z + MathUtil::deltaAngle(euler.z, heading) * carTurnStrength;
            t.setLocalEulerAngles({euler.x, euler.y, turned});
        }
        currentPoint = i;
    }
    if (currentPoint < n) {
        return;
    }
    if (loop) {
        // Point 0 becomes the next target, so the car drives the closing stretch from the last
        // point.
        currentPoint = 0;
        return;
    }
    // The callback may destroy this car, so it runs from a local copy and isDriving is touched
    // only if the reference still holds. isDriving stays set during the call, so a
    // StopCarAnimation made from it still silences the engine and plays the stop sound.
    const platform::Ref<Car> self(*this);
    std::function<void()> callback = std::move(onDriveCompleteCallback);
    onDriveCompleteCallback = {};
    if (callback) {
        callback();
    }
    if (self) {
        isDriving = false;
    }
}

}  // namespace car
