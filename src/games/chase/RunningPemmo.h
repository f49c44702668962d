#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "games/chase/FlyingPlaneType.h"
#include "platform/Ref.h"
#include "platform/Vec3.h"
#include "platform/physics/Collider2D.h"
#include "services/SpriteAnimator.h"

namespace chase {

// The hero of the chase: his run, falls and catches as frame animations, footsteps on the run,
// a blink while he cannot trip, and two sets of colliders (running and lying).
class RunningPemmo : public services::SpriteAnimator {
public:
    static constexpr float kFps = 25.0f;

    // Configured per scene. Box and polygon colliders receive toys, the others trip him.
    platform::Ref<platform::Collider2D> ColliderBig;
    platform::Ref<platform::Collider2D> ColliderBox;
    platform::Ref<platform::Collider2D> ColliderFace;
    platform::Ref<platform::Collider2D> ColliderBottom;
    int stepFirstFrame = 1;   // frame index (from 0) of the run on which the left foot lands
    int stepSecondFrame = 5;  // and the right one

    bool isInvincible = false;
    std::optional<platform::Vec3> movingDirection;  // units per second while frames advance
    FlyingPlaneType caughtPlaneType = FlyingPlaneType::Helicopter;
    std::array<std::string_view, 3> soundsLeftStep{};
    std::array<std::string_view, 3> soundsRightStep{};

    void Run();
    void Jump();
    bool IsJumping() const;
    void Fall(Completion done);
    void Catch(FlyingPlaneType planeType, Completion done);
    static std::string_view grabAnimationOf(FlyingPlaneType planeType);

    void MoveInDirection(float x, float y);
    void StopMovement();
    // Running: the big, face and box colliders; lying: the bottom one.
    void EnableColliders();
    void DisableColliders();

    // The hero's colour for the blink: white, and while invincible an alpha of 0.5 or 1.5 (drawn
    // fully opaque) switching about 3.2 times a second.
    static float blinkAlpha(double secondsSinceSceneLoad);

protected:
    void onCreate() override;
    void onTick() override;
    void OnFrameChanged(float frameTime) override;

private:
    void setColliders(bool running);
    void playStep(const std::array<std::string_view, 3>& sounds);
};

}  // namespace chase
