/*
 * Steers the book by force: onTick turns a held pointer into a target point, pulls the body
 * towards the spot above it and caps the speed. The target stays where it was when the finger
 * lifts, and MoveToTarget can set it from outside, which is how FlyingbookGame sends the book away
 * after a catch. Steering also restarts the standstill timer behind bookStandsStill, which
 * FlyingbookGame reads when it picks the hero's idling, and ends the tutorial countdown on the
 * first move.
 */
#include "games/book/FlyingbookComponent.h"

#include "games/book/FlyingbookGame.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Wait.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Camera.h"
#include "platform/render/TrailRenderer.h"
#include "services/SpriteAnimator.h"
#include "ui/GameScreen.h"

namespace book {

void FlyingbookComponent::onCreate() {
    rigidBody2DComponent = object().getComponent<platform::PhysicsBody>();
    spriteAnimator = object().getComponent<services::SpriteAnimator>();
    flyingbookGame = FlyingbookGame::find(engine());
    if (rigidBody2DComponent) {
        rigidBody2DComponent->setBodyType(platform::BodyType::Kinematic);
    }
    if (spriteAnimator) {
        spriteAnimator->AddAnimation("flying-book", "flying-book", true, 48);
    }
    // The target starts 2 units below the book, which makes the pull in onTick zero until a finger
    // or MoveToTarget moves it.
    lastMousePosition = transform().position() - platform::Vec3{0, kAboveFinger, 0};
    bookHasMovedEnumerator = movedRecently();
    tutorialTimer = startRoutine(tutorialTimerRoutine());
}

platform::Routine FlyingbookComponent::tutorialTimerRoutine() {
    co_await platform::WaitSeconds{kTutorialSeconds};
    if (flyingbookGame) {
        flyingbookGame->ShowTutorialHand();
    }
}

// Holds bookStandsStill false for 2 to 3 seconds and then sets it; restartMovedRecently begins the
// wait afresh, so under a steering finger the flag stays false.
platform::Routine FlyingbookComponent::movedRecently() {
    bookStandsStill = false;
    co_await platform::WaitSeconds{platform::Random::shared().range(2.0f, 3.0f)};
    bookStandsStill = true;
}

void FlyingbookComponent::restartMovedRecently() {
    stopRoutine(bookHasMovedEnumerator);
    bookHasMovedEnumerator = startRoutine(movedRecently());
}

// A hidden book cannot count on another tick, so the trail is switched off here as well as in
// onTick.
void FlyingbookComponent::onDisable() {
    if (trailRenderer) {
        trailRenderer->emitting = false;
    }
}

bool FlyingbookComponent::pointerOverPauseScreen() const {
    const platform::Pointer* pointer = engine().input().primary();
    if (pointer == nullptr) {
        return false;
    }
    // A press the interface took (the pause button, the pause screen) never steers the book.
    if (pointer->claimed) {
        return true;
    }
    const FlyingbookGame* game = flyingbookGame.get();
    return game != nullptr && game->screen && game->screen->IsOnPauseButton(pointer->position);
}

void FlyingbookComponent::onTick() {
    const platform::Input& input = engine().input();
    bool steering = false;
    if (input.pointerHeld() && enableControls && !pointerOverPauseScreen()) {
        if (const platform::Camera* camera = platform::Camera::main(engine())) {
            const platform::Vec2 at = input.pointerPosition();
            platform::Vec3 world = camera->screenToWorldPoint({at.x, at.y, 10});
            world.z = 0;
            lastMousePosition = world;
            steering = true;
            restartMovedRecently();
            if (bookHasNotMovedYet) {
                bookHasNotMovedYet = false;
                stopRoutine(tutorialTimer);
                if (flyingbookGame) {
                    flyingbookGame->HideTutorialHand();
                }
            }
        }
    }
    if (trailRenderer) {
        trailRenderer->emitting = steering;
    }
    platform::PhysicsBody* body = rigidBody2DComponent.get();
    if (body != nullptr) {
        // The body stays kinematic from onCreate until a press frees it. The pull below is for a
        // dynamic body, so a waiting or paused book stays put.
        if (input.pointerDown() && body->isKinematic()) {
            body->setBodyType(platform::BodyType::Dynamic);
        }
        if (body->bodyType() == platform::BodyType::Dynamic) {
            const platform::Vec3 p = transform().position();
            // The force grows with distance: a book 0.5 units left of its target gets 200 * 0.5 =
            // 100 to the right. In y it settles 2 units above the target, where the force is zero.
            body->addForce({kPull * (lastMousePosition.x - p.x),
                            kPull * (lastMousePosition.y - (p.y - kAboveFinger))});
            const platform::Vec2 v = body->velocity();
            const float speed = v.length();
            // Scaling the vector keeps its direction: (3, 4) has speed 5, is multiplied by 0.34
            // and becomes (1.02, 1.36), speed 1.7.
            if (speed > kMaxSpeed) {
                body->setVelocity(v * (kMaxSpeed / speed));
            }
        }
    }
    if (spriteAnimator && !spriteAnimator->IsPlaying()) {
        spriteAnimator->PlayAnimation("flying-book");
    }
}

void FlyingbookComponent::onCollisionBegin(const platform::Contact& contact) {
    const platform::SceneObject* other = contact.otherObject.get();
    if (other == nullptr || other->layer() != platform::Layers::byName("Walls")) {
        return;
    }
    direction.x = -direction.x;
    if (rigidBody2DComponent) {
        rigidBody2DComponent->addForce(direction, platform::ForceMode::Impulse);
    }
}

void FlyingbookComponent::MoveToTarget(platform::Vec3 targetPosition) {
    lastMousePosition = targetPosition;
    restartMovedRecently();
}

void FlyingbookComponent::DisableColliders() {
    for (const auto& c : colliders) {
        if (c) {
            c->setEnabled(false);
        }
    }
}

void FlyingbookComponent::EnableColliders() {
    for (const auto& c : colliders) {
        if (c) {
            c->setEnabled(true);
        }
    }
}

}  // namespace book
