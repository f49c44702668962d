#pragma once

#include <string>

#include "games/chase/GroundObjectType.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/render/Camera.h"
#include "services/DraggableComponent.h"
#include "services/SpriteAnimator.h"

namespace chase {

// A toy lying on the ground: the child drags it onto the hero; left lying, it trips him. It shows
// the grab highlight while held, reacts when tripped over and flies off when the hero runs into
// it while he cannot trip.
class GroundObject : public platform::Component {
public:
    static constexpr float kReactionFps = 25.0f;
    static constexpr float kIdleFps = 12.5f;
    static constexpr float kDestroyAfterHit = 10.0f;        // seconds
    static constexpr float kDestroyWhenUntouchable = 8.0f;  // seconds
    static constexpr float kHitGravity = 3.0f;
    static constexpr float kThrowGravity = 3.7f;
    static constexpr float kThrowGrowth = 1.5f;  // the thrown toy's scale, times its own
    static constexpr float kThrowGrowthSeconds = 3.0f;
    // Drawing order of the toy's picture lying, held and its highlight just behind it.
    static constexpr int kLyingOrder = 20;
    static constexpr int kHeldOrder = 40;
    static constexpr double kJustDropped = 0.1;  // seconds
    // A toy this far behind the camera's left edge (let go behind the hero) is never met again.
    static constexpr float kLeftBehind = 12.0f;  // units

    // Configured per template.
    GroundObjectType groundObjectType = GroundObjectType::Unknown;
    std::string collisionAnimationName;       // the atlas of its reaction; empty for none
    std::string pemmoCollisionAnimationName;  // not read
    bool assignSpriteFirstFromCollisionAnimation = true;
    bool loopAnimationOnCollision = false;
    bool destroyOnCollision = false;
    bool disablePemmoCollisionAfterHit = true;
    bool canCollideWithPemmo = true;

    bool DidCollideWithPemmo() const { return !canCollideWithPemmo; }
    // Let go by a finger a moment ago (0.1 s of game time): a toy let go on the hero is his,
    // whichever of his colliders it meets.
    bool WasJustDropped() const;

    void OnHit();
    void DisableCollisionWithPemmo();
    void ThrowItemAway();
    void DestroyOnCollect();
    // The hero received it: it rides on him from now on, out of the child's reach, and never
    // meets him again.
    void OnReceived();
    // Switches every 2D collider of the toy off, or on again.
    void setCollidersEnabled(bool enabled);

    services::SpriteAnimator* spriteAnimator() const { return spriteAnimator_.get(); }
    services::DraggableComponent* draggableComponent() const { return draggableComponent_.get(); }

    // After the animator of its picture, which it sets going.
    int executionOrder() const override { return 5; }

protected:
    void onCreate() override;
    void onTick() override;
    void onDisable() override;

private:
    void Grabbed();
    void Dropped();
    platform::SceneObject* picture() const;
    void setPictureOrder(int order);
    void disableDrag();

    platform::Ref<services::SpriteAnimator> spriteAnimator_;
    platform::Ref<services::DraggableComponent> draggableComponent_;
    platform::Ref<platform::SceneObject> grabIndicator;
    platform::Ref<platform::SceneObject> grabIndicatorClone;
    platform::Ref<platform::Camera> camera;
    double droppedAt = -1.0;
};

}  // namespace chase
