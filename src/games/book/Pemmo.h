/*
 * Gives callers two separate ways to drive the hero: one-line methods that start a named
 * animation, and a stored direction that is set or cleared on its own. Starting an animation here
 * leaves the direction alone, and changing the direction leaves the animation alone, so a caller
 * that wants both makes both calls. Most animation methods also take a completion, handed on to
 * PlayAnimation, by which a caller can chain the next action. Physics contacts come in through the
 * protected overrides, and the public events are where other objects subscribe to them.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Ref.h"
#include "platform/Vec2.h"
#include "platform/Vec3.h"
#include "platform/physics/ContactListener.h"
#include "services/ColliderEvent.h"
#include "services/CollisionEvent.h"
#include "services/SoundEffectNames.h"
#include "services/SpriteAnimator.h"

namespace platform {
// A declaration is enough because this header holds nothing but Refs to colliders; code that calls
// a collider's methods has to include its full header.
class Collider2D;
}

namespace book {

class FlyingbookGame;

// The hero of the Book game: plays his animations, moves in step with their frames, sounds his
// footsteps, switches his collider sets and relays his contacts. The decisions are the
// controller's; he only turns at the right wall and climbs stools by himself.
class Pemmo : public services::SpriteAnimator, public platform::ContactListener {
public:
    using Completion = services::SpriteAnimator::Completion;

    // The atlases his animations are registered from (each an atlas of the same name).
    static const std::array<std::string_view, 32>& AtlasNames();
    // The collection that holds his stool animations.
    static constexpr std::string_view kStoolCollection = "PemmoStoolAnimations";
    // The stretch of the track where he runs on the wooden bridge.
    static constexpr float kBridgeLeft = -6.5f;
    // Together with kBridgeLeft this makes a stretch 2 units wide, from -6.5 to -4.5; the left
    // bound must stay the smaller one.
    static constexpr float kBridgeRight = -4.5f;
    // How far his body collider rises at the top of a jump (units).
    static constexpr float kJumpReach = 0.9f;

    services::CollisionEvent OnCollisionStart;
    services::CollisionEvent OnCollisionEnd;
    services::ColliderEvent OnTriggerStart;
    services::ColliderEvent OnTriggerEnd;

    // Configured per scene.
    platform::Ref<platform::SceneObject> TrackedObject;
    platform::Ref<platform::Collider2D> ColliderMiddle;
    platform::Ref<platform::Collider2D> ColliderLeft;
    platform::Ref<platform::Collider2D> ColliderRight;
    platform::Ref<platform::Collider2D> ColliderBasketDance;
    platform::Ref<platform::Collider2D> ColliderStool;
    platform::Ref<platform::Collider2D> ColliderSmall;

    // Empty means no movement is wanted, which differs from a stored zero vector:
    // MoveInDirection(0, 0) still leaves a value here, and only StopMovement empties it.
    std::optional<platform::Vec3> movingDirection;
    // The array size is part of the type. With too few names the rest would silently become empty
    // views, while too many would not compile, so change the count together with the list.
    static constexpr std::array<std::string_view, 4> runningSounds = {
        services::SoundEffectNames::BookDirtStep01, services::SoundEffectNames::BookDirtStep02,
        services::SoundEffectNames::BookDirtStep03, services::SoundEffectNames::BookDirtStep04};
    static constexpr std::array<std::string_view, 2> runningBridgeSounds = {
        services::SoundEffectNames::BookBridgeStep01, services::SoundEffectNames::BookBridgeStep02};

    // The last footstep played (for tests and the log); empty before the first.
    std::string_view lastStepSound;

    // Animations are looked up by text, so a misspelled name still compiles. Like RunRight, Fall
    // and BasketFinal, this takes no completion, and the caller cannot chain anything to its end
    // here.
    void RunLeft() { PlayAnimation("pemmo-run-left"); }
    void RunRight() { PlayAnimation("pemmo-run-right"); }
    // The completion is taken by value and moved on, so a caller's temporary is not copied on the
    // way. Left and right are separately named animations, not one mirrored by scale as the raven
    // is, so a change to one side usually concerns the other too.
    void TurnLeft(Completion c) { PlayAnimation("pemmo-turn-left", std::move(c)); }
    void TurnRight(Completion c) { PlayAnimation("pemmo-turn-right", std::move(c)); }
    void JumpLeft(Completion c) { PlayAnimation("pemmo-jump-left", std::move(c)); }
    void JumpRight(Completion c) { PlayAnimation("pemmo-jump-right", std::move(c)); }
    void JumpCatchLeft(Completion c) { PlayAnimation("pemmo-jump-catch-left", std::move(c)); }
    void JumpCatchRight(Completion c) { PlayAnimation("pemmo-jump-catch-right", std::move(c)); }
    // Wait and Scratch come in the same six variants: plain, reversed, left, right, turning left
    // and turning right. A new variant of one breaks that symmetry unless the other gets it as
    // well.
    void Wait(Completion c) { PlayAnimation("pemmo-wait", std::move(c)); }
    void WaitReversed(Completion c) { PlayAnimation("pemmo-wait-reversed", std::move(c)); }
    void WaitLeft(Completion c) { PlayAnimation("pemmo-wait-left", std::move(c)); }
    void WaitRight(Completion c) { PlayAnimation("pemmo-wait-right", std::move(c)); }
    void WaitTurnLeft(Completion c) { PlayAnimation("pemmo-wait-turn-left", std::move(c)); }
    void WaitTurnRight(Completion c) { PlayAnimation("pemmo-wait-turn-right", std::move(c)); }
    void Scratch(Completion c) { PlayAnimation("pemmo-scratch", std::move(c)); }
    void ScratchReversed(Completion c) { PlayAnimation("pemmo-scratch-reversed", std::move(c)); }
    void ScratchLeft(Completion c) { PlayAnimation("pemmo-scratch-left", std::move(c)); }
    void ScratchRight(Completion c) { PlayAnimation("pemmo-scratch-right", std::move(c)); }
    void ScratchTurnLeft(Completion c) { PlayAnimation("pemmo-scratch-turn-left", std::move(c)); }
    void ScratchTurnRight(Completion c) { PlayAnimation("pemmo-scratch-turn-right", std::move(c)); }
    void StandupLeft(Completion c) { PlayAnimation("pemmo-standup-left", std::move(c)); }
    void StandupRight(Completion c) { PlayAnimation("pemmo-standup-right", std::move(c)); }
    void ProwlLeft(Completion c) { PlayAnimation("pemmo-prowl-left", std::move(c)); }
    void ProwlRight(Completion c) { PlayAnimation("pemmo-prowl-right", std::move(c)); }
    void FallLeft(Completion c) { PlayAnimation("pemmo-fall-left", std::move(c)); }
    void FallRight(Completion c) { PlayAnimation("pemmo-fall-right", std::move(c)); }
    // Plays the same animation as FallRight but without a completion; there is no left-facing
    // counterpart.
    void Fall() { PlayAnimation("pemmo-fall-right"); }
    void ChairJump(Completion c) { PlayAnimation("pemmo-chair-jump", std::move(c)); }
    void ChairJumpBook(Completion c) { PlayAnimation("pemmo-chair-jump-book", std::move(c)); }
    void ChairMiss(Completion c) { PlayAnimation("pemmo-chair-miss", std::move(c)); }
    void ChairWatch(Completion c) { PlayAnimation("pemmo-chair-watch", std::move(c)); }
    void Brushoff(Completion c) { PlayAnimation("pemmo-brushoff", std::move(c)); }
    void Balance(Completion c) { PlayAnimation("pemmo-balance", std::move(c)); }
    void BalanceLeft(Completion c) { PlayAnimation("pemmo-balance-left", std::move(c)); }
    void BalanceRight(Completion c) { PlayAnimation("pemmo-balance-right", std::move(c)); }
    void BallTurnLeft(Completion c) { PlayAnimation("pemmo-ball-turn-left", std::move(c)); }
    void BallTurnRight(Completion c) { PlayAnimation("pemmo-ball-turn-right", std::move(c)); }
    void BallLeft(Completion c) { PlayAnimation("pemmo-ball-left", std::move(c)); }
    void BallRight(Completion c) { PlayAnimation("pemmo-ball-right", std::move(c)); }
    // The left-facing trip uses "pemmo-basket-right", the right-facing one "-right-2".
    void BasketLeft(Completion c) { PlayAnimation("pemmo-basket-right", std::move(c)); }
    void BasketRight(Completion c) { PlayAnimation("pemmo-basket-right-2", std::move(c)); }
    // Despite its name, "pemmo-basket-left" belongs to this ending and not to BasketLeft, so the
    // two must not be swapped by name.
    void BasketFinal() { PlayAnimation("pemmo-basket-left"); }

    // Only records the direction, replacing an earlier one; z is fixed at 0. MoveInDirection(-1,
    // 0) stores {-1, 0, 0}, and no animation is started.
    void MoveInDirection(float x, float y) { movingDirection = platform::Vec3{x, y, 0}; }
    // Leaves the current animation playing, so a running hero needs another animation call to look
    // as if he stands.
    void StopMovement() { movingDirection.reset(); }
    void StopRightMovement();

    void EnableBigColliders();
    void DisableBigColliders();
    void EnableBasketDanceCollider();
    void DisableBasketDanceCollider();
    void EnableStoolCollider();
    void DisableStoolCollider();

protected:
    void onCreate() override;
    void OnFrameChanged(float elapsedTime) override;
    void onCollisionBegin(const platform::Contact& contact) override;
    void onCollisionEnd(const platform::Contact& contact) override;
    void onTriggerBegin(const platform::Contact& contact) override;
    void onTriggerEnd(const platform::Contact& contact) override;

private:
    void playStep(std::string_view sound);
    // Being optional, it can tell an offset not yet recorded from a real offset of {0, 0}.
    std::optional<platform::Vec2> middleOffset;  // the body collider's offset standing
    platform::Ref<FlyingbookGame> flyingbookGame;
};

}  // namespace book
