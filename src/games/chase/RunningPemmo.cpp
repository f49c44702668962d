/*
 * Builds the hero's clips once, then plays them on request and hands the caller's completion on to
 * the animator. Frame changes, not ticks, carry him along and sound his footsteps, so both follow
 * the pace of the running clip. The tick adds only the blink. Two sets of colliders are swapped as
 * he goes from running to lying and back.
 */
#include "games/chase/RunningPemmo.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "services/SoundEffectNames.h"
#include "services/SoundManager.h"

namespace chase {

using services::SoundEffectNames;
using services::SpriteAnimation;

void RunningPemmo::onCreate() {
    AddAnimation("pemmo-run", "pemmo-run", true, kFps);
    AddAnimation("pemmo-fall", "pemmo-fall", false, kFps);
    // He tumbles into the bucket, stumbles about under it and back.
    const SpriteAnimation walking = CreateAnimation("pemmo-bucket-walking", true, kFps);
    // The walk is joined on forwards and then reversed, so he ends where the walk began. The
    // joined clip does not loop, although the walk itself was made looping.
    AddAnimation("pemmo-bucket-fall", CreateAnimation("pemmo-bucket-fall", 3, -1, false, kFps)
                                          .AddSpritesFromAnimation(walking)
                                          .AddSpritesFromAnimation(walking.ReversedAnimation()));
    // He lands on the toy car and rolls away on it.
    const SpriteAnimation drive = CreateAnimation("pemmo-car-drive", true, kFps);
    // Three copies take the place of looping: a drive of 8 frames adds 24, after which the clip
    // ends and its completion can run.
    AddAnimation("pemmo-car-fall", CreateAnimation("pemmo-car-fall", 3, -1, false, kFps)
                                       .AddSpritesFromAnimation(drive)
                                       .AddSpritesFromAnimation(drive)
                                       .AddSpritesFromAnimation(drive));
    const SpriteAnimation jump = CreateAnimation("pemmo-jump", false, kFps);
    const SpriteAnimation end = CreateAnimation("pemmo-grab-end", false, kFps);
    for (const FlyingPlaneType type :
         {FlyingPlaneType::Helicopter, FlyingPlaneType::Plane, FlyingPlaneType::PlaneFast,
          FlyingPlaneType::Rocket, FlyingPlaneType::Ufo}) {
        // Catch looks the clip up by the same function, so the two names cannot drift apart. A new
        // kind of toy needs an entry in this list as well as in grabAnimationOf.
        const std::string name(grabAnimationOf(type));
        // The shared jump is const, so joining yields a new clip and each catch holds only its own
        // grab between the jump and the ending.
        AddAnimation(name, jump.AddSpritesFromAnimation(CreateAnimation(name, false, kFps))
                               .AddSpritesFromAnimation(end));
    }
    SpriteAnimator::onCreate();
    soundsLeftStep = {SoundEffectNames::ChaseFootL1, SoundEffectNames::ChaseFootL2,
                      SoundEffectNames::ChaseFootL3};
    soundsRightStep = {SoundEffectNames::ChaseFootR1, SoundEffectNames::ChaseFootR2,
                       SoundEffectNames::ChaseFootR3};
}

// The sine is brought into 0 to 1, rounded to 0 or 1 and raised by 0.5. At 0.05 s, sin(1) gives
// 0.92, so 1.5; at 0.2 s, sin(4) gives 0.12, so 0.5.
float RunningPemmo::blinkAlpha(double secondsSinceSceneLoad) {
    // Halves go to the even neighbour (the default rounding mode).
    return static_cast<float>(std::nearbyint(std::sin(20.0 * secondsSinceSceneLoad) * 0.5 + 0.5) +
                              0.5);
}

void RunningPemmo::onTick() {
    // The base tick may run a completion that destroys the hero, so he is checked before his
    // members are used again.
    const platform::Ref<RunningPemmo> self(*this);
    SpriteAnimator::onTick();
    if (!self) {
        return;
    }
    if (platform::SpriteRenderer* renderer = spriteRenderer.get()) {
        // The colour is written on each tick, blinking or not, which brings him back to full alpha
        // once isInvincible is cleared.
        const float alpha = isInvincible ? blinkAlpha(engine().time().timeSinceSceneLoad()) : 1.0f;
        renderer->setColor(platform::Color::white().withAlpha(alpha));
    }
}

void RunningPemmo::OnFrameChanged(float frameTime) {
    if (movingDirection) {
        // Done before the clip is checked, so he moves in falls and catches too. A direction of 4
        // units per second with a frame time of 0.04 s shifts him 0.16 units.
        transform().setPosition(transform().position() + *movingDirection * frameTime);
    }
    if (CurrentAnimationName() != "pemmo-run") {
        return;
    }
    if (currentAnimationFrame == stepFirstFrame) {
        playStep(soundsLeftStep);
    } else if (currentAnimationFrame == stepSecondFrame) {
        playStep(soundsRightStep);
    }
}

void RunningPemmo::playStep(const std::array<std::string_view, 3>& sounds) {
    // The pick is used as an index, so this relies on the integer range leaving out its upper
    // bound: 0, 1 or 2 for three sounds.
    const int pick = platform::Random::shared().range(0, static_cast<int>(sounds.size()));
    services::SoundManager::Instance().PlaySFX(sounds[static_cast<std::size_t>(pick)], 1.0f);
}

void RunningPemmo::Run() {
    PlayAnimation("pemmo-run");
}

void RunningPemmo::Jump() {
    PlayAnimation("pemmo-jump");
}

bool RunningPemmo::IsJumping() const {
    return CurrentAnimationName() == "pemmo-jump";
}

void RunningPemmo::Fall(Completion done) {
    PlayAnimation("pemmo-fall", std::move(done));
}

std::string_view RunningPemmo::grabAnimationOf(FlyingPlaneType planeType) {
    switch (planeType) {
        case FlyingPlaneType::Helicopter:
            return "pemmo-grab-helicopter";
        case FlyingPlaneType::Plane:
            return "pemmo-grab-plane";
        case FlyingPlaneType::Rocket:
            return "pemmo-grab-rocket";
        case FlyingPlaneType::PlaneFast:
            return "pemmo-grab-plane-fast";
        case FlyingPlaneType::Ufo:
            // Leaves the switch for the final return, which also gives values outside the enum a
            // valid name.
            break;
    }
    return "pemmo-grab-ufo";
}

void RunningPemmo::Catch(FlyingPlaneType planeType, Completion done) {
    // Stored before the clip starts, so a callback run by the animator already sees the new toy.
    caughtPlaneType = planeType;
    PlayAnimation(grabAnimationOf(planeType), std::move(done));
    auto& sounds = services::SoundManager::Instance();
    // An even choice between two voice lines: a draw of 37 takes the first, 62 the second. The
    // task sound below plays along with it.
    sounds.PlaySFX(platform::Random::shared().range(0.0f, 100.0f) <= 50.0f
                       ? SoundEffectNames::DownhillVoCollectObjectLandV1
                       : SoundEffectNames::DownhillVoCollectObjectLandV2,
                   1.0f);
    sounds.PlaySFX(SoundEffectNames::BookLetterTaskComplete, 1.0f);
}

void RunningPemmo::MoveInDirection(float x, float y) {
    movingDirection = platform::Vec3{x, y, 0};
}

void RunningPemmo::StopMovement() {
    // Empty means no movement at all; the position is then not touched on frame changes.
    movingDirection.reset();
}

void RunningPemmo::EnableColliders() {
    setColliders(true);
}

void RunningPemmo::DisableColliders() {
    setColliders(false);
}

// The bottom collider takes the opposite state to the other three, so the running and lying shapes
// are not on together. Colliders not set in the scene are skipped.
void RunningPemmo::setColliders(bool running) {
    for (const auto& collider : {ColliderBig, ColliderFace, ColliderBox}) {
        if (collider) {
            collider->setEnabled(running);
        }
    }
    if (ColliderBottom) {
        ColliderBottom->setEnabled(!running);
    }
}

}  // namespace chase
