/*
 * Takes a ground toy from its scene setup through dragging to one of its ends: tripped over,
 * thrown off, received, collected or left behind. Grabbing and letting go arrive as drag events,
 * which move one highlight object, borrowed from the game on the main camera, onto the toy and
 * hide it again. Endings that leave the toy in the scene for a while clear canCollideWithPemmo
 * first and then take the drag away. Taking it away can let the toy go, which switches its
 * colliders back on, so the order of steps in those methods matters.
 */
#include "games/chase/GroundObject.h"

#include "games/chase/ChaseLayers.h"
#include "games/chase/ChasingFlyingObjectsGame.h"
#include "games/chase/RunningPemmo.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "services/SoundEffectNames.h"
#include "services/SoundManager.h"

namespace chase {

void GroundObject::onCreate() {
    if (auto* animator = object().getComponentInChildren<services::SpriteAnimator>(true)) {
        spriteAnimator_ = *animator;
    }
    services::SpriteAnimator* animator = spriteAnimator_.get();
    if (!collisionAnimationName.empty() && animator != nullptr) {
        animator->AddAnimation(collisionAnimationName, collisionAnimationName,
                               loopAnimationOnCollision, kReactionFps);
        // The resting look comes from the same atlas as the reaction, so a toy without a collision
        // animation gets neither clip.
        animator->AddAnimation("idle", collisionAnimationName, 1, 1, true, kIdleFps);
    }
    if (assignSpriteFirstFromCollisionAnimation && animator != nullptr) {
        animator->PlayAnimation("idle");
    }
    if (auto* drag = object().getComponent<services::DraggableComponent>()) {
        draggableComponent_ = *drag;
        drag->OnGrab.connect(*this, &GroundObject::Grabbed);
        drag->OnLetGo.connect(*this, &GroundObject::Dropped);
    }
    // Without a tagged camera these references stay empty: the toy can still be dragged, but it
    // shows no highlight and is not removed when left behind.
    if (platform::SceneObject* eye = engine().findWithTag("MainCamera")) {
        if (auto* game = eye->getComponent<ChasingFlyingObjectsGame>()) {
            grabIndicator = game->GrabIndicator;
            grabIndicatorClone = platform::Ref<platform::SceneObject>(game->GrabIndicatorClone());
        }
        if (auto* view = eye->getComponent<platform::Camera>()) {
            camera = *view;
        }
    }
}

void GroundObject::onTick() {
    // Left far behind (a toy let go behind the hero), it would lie there for the rest of the
    // level: it goes.
    const platform::Camera* view = camera.get();
    // A toy with a parent is being carried, for example by the hero after OnReceived, so its
    // distance from the camera does not matter.
    if (view == nullptr || object().isBeingDestroyed() || object().parent() != nullptr) {
        return;
    }
    // The limit moves with the camera: with the left edge at x = 50, a loose toy goes once its x
    // is below 38.
    const float left = view->viewportToWorldPoint({0, 0, 0}).x;
    if (transform().position().x < left - kLeftBehind) {
        engine().destroy(object());
    }
}

// The toy's picture is its first child, so the order of children in the template matters. A toy
// with no children gives null, which the callers skip.
platform::SceneObject* GroundObject::picture() const {
    return object().childCount() > 0 ? &object().child(0) : nullptr;
}

void GroundObject::setPictureOrder(int order) {
    if (platform::SceneObject* shown = picture()) {
        if (auto* renderer = shown->getComponent<platform::SpriteRenderer>()) {
            renderer->setSortingOrder(order);
        }
    }
}

void GroundObject::Grabbed() {
    if (platform::SceneObject* highlight = grabIndicatorClone.get()) {
        // Hidden while it changes picture and parent, so it is not seen on the toy it marked
        // before.
        highlight->setActive(false);
        platform::SceneObject* shown = picture();
        if (highlight->childCount() > 0 && shown != nullptr) {
            platform::SceneObject& glow = highlight->child(0);
            auto* from = shown->getComponent<platform::SpriteRenderer>();
            auto* to = glow.getComponent<platform::SpriteRenderer>();
            if (from != nullptr && to != nullptr) {
                to->setSprite(from->sprite());
            }
            // The glow lies just round the picture, wherever the toy's picture sits.
            glow.transform().setLocalPosition(shown->transform().localPosition());
        }
        // The local position and scale are set afresh below, so nothing is left over from the
        // previous toy, whatever its size was.
        highlight->setParent(&object(), false);
        highlight->transform().setLocalPosition({0, 0, 0});
        highlight->transform().setLocalScale({1, 1, 1});
        highlight->setActive(true);
    }
    setPictureOrder(kHeldOrder);
    services::SoundManager::Instance().PlaySFX(services::SoundEffectNames::DownhillCartOllieJump,
                                               1.0f);
}

void GroundObject::Dropped() {
    // A contact with the hero that goes on is reported again as beginning, now that the toy is
    // no longer held.
    droppedAt = engine().time().time();
    // The time is stamped before this switch, so a contact reported because of it already finds
    // WasJustDropped true.
    setCollidersEnabled(false);
    setCollidersEnabled(true);
    setPictureOrder(kLyingOrder);
    // The highlight marks the toy in the hand; let go, the toy is plain again.
    if (platform::SceneObject* highlight = grabIndicatorClone.get();
        highlight != nullptr && highlight->parent() == &object()) {
        // Reached only while the highlight still sits on this toy; one that has moved on to
        // another toy is left alone.
        highlight->setActive(false);
    }
}

// A negative droppedAt means the toy was never let go. Let go at 12.0, it still counts as just
// dropped at 12.05 but not at 12.2.
bool GroundObject::WasJustDropped() const {
    return droppedAt >= 0.0 && engine().time().time() - droppedAt <= kJustDropped;
}

void GroundObject::setCollidersEnabled(bool enabled) {
    for (auto* collider : object().getComponentsInChildren<platform::Collider2D>(true)) {
        collider->setEnabled(enabled);
    }
}

void GroundObject::disableDrag() {
    services::DraggableComponent* drag = draggableComponent_.get();
    if (drag == nullptr) {
        return;
    }
    // A toy in the hand is let go first, so nothing is left holding it.
    const platform::Ref<GroundObject> self(*this);
    if (drag->IsGrabbing()) {
        drag->LetGo();
    }
    // Listeners of the letting go may destroy the toy or its drag component, so both are tested
    // again before use.
    if (self && draggableComponent_) {
        draggableComponent_->setEnabled(false);
    }
}

void GroundObject::OnHit() {
    if (destroyOnCollision) {
        engine().destroy(object());
        return;
    }
    // By default a second hit does nothing. With disablePemmoCollisionAfterHit off, each further
    // hit plays the reaction again.
    if (disablePemmoCollisionAfterHit && !canCollideWithPemmo) {
        return;
    }
    // Cleared before the drag is taken away, because letting go can report a contact with the hero
    // anew and DidCollideWithPemmo must be true by then.
    canCollideWithPemmo = false;
    disableDrag();
    if (services::SpriteAnimator* animator = spriteAnimator_.get();
        animator != nullptr && !collisionAnimationName.empty()) {
        animator->PlayAnimation(collisionAnimationName);
    }
    if (auto* body = object().getComponent<platform::PhysicsBody>()) {
        body->setGravityScale(kHitGravity);
    }
    // The delay leaves time for the reaction and the fall to be seen.
    engine().destroy(object(), kDestroyAfterHit);
}

void GroundObject::DisableCollisionWithPemmo() {
    canCollideWithPemmo = false;
    // A negative index means the project has no such layer; the toy then keeps its own and relies
    // on the flag alone. The layer is changed before the drag ends, so colliders switched on again
    // by Dropped are already on it.
    if (const int layer = platform::Layers::byName(ChaseLayers::kUntouchables); layer >= 0) {
        object().setLayer(layer);
    }
    disableDrag();
    engine().destroy(object(), kDestroyWhenUntouchable);
}

void GroundObject::ThrowItemAway() {
    const platform::Ref<GroundObject> self(*this);
    DisableCollisionWithPemmo();
    if (!self) {
        return;
    }
    // This has to follow DisableCollisionWithPemmo: a toy let go there has its colliders switched
    // on again by Dropped.
    setCollidersEnabled(false);
    if (auto* body = object().getComponent<platform::PhysicsBody>()) {
        body->setGravityScale(kThrowGravity);
        platform::Random& random = platform::Random::shared();
        // Both parts are positive and the upward one is larger, so the toy leaves at between about
        // 55 and 78 degrees.
        const float x = random.range(170.0f, 450.0f);
        const float y = random.range(650.0f, 790.0f);
        body->addForce({x, y}, platform::ForceMode::Force);
    }
    // Growth is relative to the toy's own scale: one at 0.8 reaches 1.2 after three seconds, well
    // before its removal at eight.
    platform::Tweens::scale(object(), transform().localScale() * kThrowGrowth, kThrowGrowthSeconds);
}

// Unlike DisableCollisionWithPemmo, this sets no timed removal, since the toy stays with the hero.
void GroundObject::OnReceived() {
    canCollideWithPemmo = false;
    const platform::Ref<GroundObject> self(*this);
    disableDrag();
    if (!self) {
        return;
    }
    if (const int layer = platform::Layers::byName(ChaseLayers::kUntouchables); layer >= 0) {
        object().setLayer(layer);
    }
    if (platform::SceneObject* highlight = grabIndicatorClone.get();
        highlight != nullptr && highlight->parent() == &object()) {
        highlight->setActive(false);
    }
}

void GroundObject::DestroyOnCollect() {
    engine().destroy(object());
}

void GroundObject::onDisable() {
    // The highlights outlive the toy they sit on.
    for (const auto& shown : {grabIndicator, grabIndicatorClone}) {
        if (platform::SceneObject* highlight = shown.get();
            highlight != nullptr && highlight->parent() == &object()) {
            // Left as a child, the highlight would be destroyed together with the toy and later
            // grabs would have none to show.
            highlight->setParent(nullptr, true);
        }
    }
}

}  // namespace chase
