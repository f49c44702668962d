#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec2.h"
#include "platform/Vec3.h"
#include "platform/physics/ContactListener.h"

namespace platform {
class Collider2D;
class PhysicsBody;
class TrailRenderer;
}  // namespace platform
namespace services {
class SpriteAnimator;
}

namespace book {

class FlyingbookGame;

// The magic book the child flies: while a finger is held it is pulled towards a point 2 units
// above the finger (so the finger does not hide it), never faster than 1.7 units a second.
class FlyingbookComponent : public platform::Component, public platform::ContactListener {
public:
    static constexpr float kPull = 200.0f;
    static constexpr float kMaxSpeed = 1.7f;
    static constexpr float kAboveFinger = 2.0f;
    static constexpr float kTutorialSeconds = 5.0f;

    bool enableControls = true;
    platform::Ref<platform::TrailRenderer> trailRenderer;        // configured
    std::vector<platform::Ref<platform::Collider2D>> colliders;  // configured
    bool bookStandsStill = true;
    platform::Vec2 direction{1, 0};
    platform::Vec3 lastMousePosition;
    bool bookHasNotMovedYet = true;

    void MoveToTarget(platform::Vec3 targetPosition);
    void DisableColliders();
    void EnableColliders();

protected:
    void onCreate() override;
    void onTick() override;
    void onDisable() override;
    void onCollisionBegin(const platform::Contact& contact) override;

private:
    platform::Routine movedRecently();
    platform::Routine tutorialTimerRoutine();
    void restartMovedRecently();
    bool pointerOverPauseScreen() const;

    platform::Ref<platform::PhysicsBody> rigidBody2DComponent;
    platform::Ref<services::SpriteAnimator> spriteAnimator;
    platform::Ref<FlyingbookGame> flyingbookGame;
    platform::Routine bookHasMovedEnumerator;
    platform::Routine tutorialTimer;
};

}  // namespace book
