#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "games/downhill/CartState.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec3.h"
#include "platform/physics/ContactListener.h"
#include "platform/tween/TweenHandle.h"
#include "services/GameObjectEvent.h"

namespace platform {
class AudioSource;
class BoxCollider2D;
class Collider2D;
class PhysicsBody;
class SpriteMask;
class SpriteRenderer;
class Tween;
}  // namespace platform
namespace services {
class SpriteAnimator;
}

namespace downhill {

// The cart the hero rides in. It drives itself to the right with a constant force and turns
// taps into hops, double hops, hops over obstacles and the ramp's big jump. A hop is the hero's
// frames, not physics: the cart's body stays on the ground while its box collider is switched
// off during the airborne frames, so obstacles pass under him. While he is in the air the
// catching zone above the cart is on; what enters it is carried along a curve into the box on
// the cart and reported. Running into an obstacle throws him out of the cart.
//
// The object is named "DownhillCart"; its children, found by name: "Collider" (the box
// collider), "JumpSpriteMask", "DoubleJumpSpriteMask", "SpecialJumpSpriteMask",
// "ObstacleDetector", "RampDetector", and "Pemmo" (the hero's animator and sprite).
class DownhillCart : public platform::Component, public platform::ContactListener {
public:
    static constexpr const char* kObjectName = "DownhillCart";
    static constexpr float kStandUpSeconds = 2.0f;
    static constexpr float kSpecialHoverDelay = 1.0f;
    static constexpr float kSpecialLift = 17.0f;  // newtons upward while launched
    static constexpr float kCatchProgressLimit = 0.7f;
    static constexpr float kCatchLeapProgress = 0.4f;
    static constexpr float kEndureProgress = 0.5f;
    static constexpr float kCarrySeconds = 0.35f;
    static constexpr float kSpecialCarrySeconds = 0.6f;
    static constexpr float kCarrySmoothing = 100.0f;
    static constexpr float kRampTiltBackSeconds = 1.5f;
    static constexpr platform::Vec3 kFallTarget{50.0f, -3.5f, 0.0f};
    static constexpr float kFallJumpPower = 4.0f;
    static constexpr float kFallSeconds = 3.6f;

    // --- Configured per scene ----------------------------------------------------------------
    platform::Ref<platform::SceneObject> jumpCurveObject;
    platform::Ref<platform::SceneObject> doubleJumpCurveObject;
    platform::Ref<platform::SceneObject> specialJumpCurveObject;
    platform::Ref<platform::SceneObject> doubleJumpCollectTargetObject;  // a height marker
    platform::Ref<platform::SceneObject> objectDetector;                 // the catching zone
    platform::Ref<platform::SceneObject> cartObject;  // the empty cart shown after a fall
    float maxVelocity = 15.0f;  // units per second; the controller sets it every frame
    float force = 40.0f;        // newtons
    int fallDownLayerMask = -2;
    int obstacleLayerMask = -2;
    bool isInvincible = false;

    services::GameObjectEvent onObjectCollected;  // with the caught object
    services::GameObjectEvent onObjectBumped;
    services::GameObjectEvent onFallStart;
    services::GameObjectEvent onFallEnd;
    services::GameObjectEvent onNearRamp;
    services::GameObjectEvent onSpecialJumpStart;
    services::GameObjectEvent onSpecialJumpLand;
    services::GameObjectEvent onSpecialJumpEnd;

    // --- Run-time state ---------------------------------------------------------------------
    CartState state = CartState::Entering;
    bool didFall = false;
    bool isJumping = false;
    bool isDoubleJumping = false;
    bool shouldDecreaseStateAfterJump = false;
    bool shouldIncreaseStateAfterJump = false;
    bool shouldPrepaireForRampJumpAfterJump = false;
    bool disableJumping = false;
    bool jumpOverTriggerisEntered = false;
    bool isDestroyed = false;

    // --- Called by the controller -----------------------------------------------------------
    // The tap. False while a double hop runs, after a fall or while taps are held back for the
    // ramp; true otherwise, also when the tap changes nothing.
    bool Jump();
    void Reset();
    void IncreaseState();
    void DecreaseState();
    void PrepaireForRampJump();
    // The driving loop goes silent, or is heard again.
    void Pause();
    void Resume();
    // 0..1, how high the hop has taken him, and how far through it he is (0 unless hopping).
    float JumpHeight() const;
    float JumpProgress() const;

    // The objects in the catching zone with their number of overlapping colliders, in the
    // order they came.
    const std::vector<std::pair<platform::Ref<platform::SceneObject>, int>>& objectsInZone() const {
        return objectsCollidingWithDetector;
    }
    services::SpriteAnimator* animator() const;
    platform::BoxCollider2D* box() const;

    void onCollisionBegin(const platform::Contact& contact) override;

    // The animations of the hero's frames (the atlas of each is named like it, but for the
    // combined and reversed ones).
    static void registerAnimations(services::SpriteAnimator& animator);
    static const std::vector<std::string>& atlasNames();

protected:
    void onCreate() override;
    void onPhysicsTick() override;
    void onDestroy() override;

private:
    using Completion = std::function<void(bool)>;

    void play(const char* animation, Completion done = {});
    void playJumpSound();
    void playLandingSound();

    void OnDetectorEnter(platform::Collider2D& other);
    void OnDetectorExit(platform::Collider2D& other);
    void OnObstacleDetectorEnter(platform::Collider2D& other);
    void OnObstacleDetectorExit(platform::Collider2D& other);
    void OnRampDetectorEnter(platform::Collider2D& other);
    void OnRampDetectorExit(platform::Collider2D& other);

    void startDoubleJump(CartState to, const char* animation);
    void OnAfterJump();
    void prepareNow();
    void Fall();
    void EndureJump();
    void EnableSpriteMaskForAttractedObjects();
    void TryBounceAttractedObjectsToBox();
    void BounceToBox(platform::SceneObject& objectToBounce, std::function<void()> completeCallback);
    void SpecialCollected();
    void setMask(platform::Ref<platform::SpriteMask>& mask, bool on);
    void raise(services::GameObjectEvent& event);
    bool isAirborne() const { return isJumping || isDoubleJumping; }
    void forget(const platform::SceneObject& o);

    platform::Ref<platform::PhysicsBody> rigidBody2DComponent;
    platform::Ref<platform::BoxCollider2D> boxCollider;
    platform::Ref<platform::Collider2D> detectorCollider;
    platform::Ref<services::SpriteAnimator> spriteAnimator;
    platform::Ref<platform::SpriteRenderer> heroSprite;
    platform::Ref<platform::SpriteMask> jumpSpriteMask;
    platform::Ref<platform::SpriteMask> doubleJumpSpriteMask;
    platform::Ref<platform::SpriteMask> specialJumpSpriteMask;
    platform::Ref<platform::AudioSource> drivingSound;
    std::vector<std::pair<platform::Ref<platform::SceneObject>, int>> objectsCollidingWithDetector;

    platform::Vec3 initialPemmoLocalPosition;
    platform::Vec3 initialCartLocalPosition;
    platform::Vec3 initialCartLocalRotation;
    unsigned previousRigidbodyContraints = 0;
    platform::Vec3 previousRigidbodyRotation;
    bool rampConstraintsSaved = false;
    // Each reset counts, so that the stand-up of an older reset does nothing.
    int resets = 0;
    platform::TweenHandle<platform::Tween> fallTween;
    platform::TweenHandle<platform::Tween> rampTiltTween;
};

}  // namespace downhill
