/*
 * Runs a ghost that comes and goes at the spawn points of its room. ResetGhost hides it and starts
 * a random wait; AppearGhost then picks a point, shows the ghost and starts a second wait, which
 * ends by triggering its disappearance. The cycle closes when ResetGhost is called again through
 * the animation controller. Meanwhile onTick works out the position from startPosition, movement
 * and timer, which AppearGhost sets afresh for each showing.
 */
#include "games/house/Ghost.h"

#include <cmath>

#include "games/house/GhostSpawnPosition.h"
#include "games/house/HouseGame.h"
#include "games/house/Room.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Wait.h"
#include "platform/physics/Collider2D.h"

namespace house {

void Ghost::onCreate() {
    animator = object().getComponent<platform::AnimationController>();
    spriteRenderer = object().getComponentInChildren<platform::SpriteRenderer>(true);
    if (animator) {
        // DisappearGhost does no more than set triggers, so the next round depends on this
        // operation being called, or on the ghost being enabled again.
        animator->addOperation("ResetGhost", *this, &Ghost::ResetGhost);
    }
    // Made while its room is on screen, it belongs to that room.
    HouseGame* game = HouseGame::find(engine());
    Room* room = game != nullptr ? game->CurrentRoomScript.get() : nullptr;
    // A room among the object's parents takes precedence over the one on screen.
    if (Room* own = object().getComponentInParent<Room>(); own != nullptr && own != room) {
        room = own;
    }
    currentRoom = room;
    SpawnPositions.clear();
    if (platform::SceneObject* container =
            room != nullptr ? room->GhostSpawnPositionsContainer.get() : nullptr) {
        for (std::size_t i = 0; i < container->childCount(); ++i) {
            platform::SceneObject& point = container->child(i);
            const auto* spawn = point.getComponent<GhostSpawnPosition>();
            if (spawn == nullptr) {
                continue;
            }
            SpawnPositions.push_back({platform::Ref<platform::SceneObject>(point),
                                      {spawn->Movement.x, spawn->Movement.y, 0.0f},
                                      spawn->CurvyMovement,
                                      spawn->SortOrder});
        }
    }
    // onTick writes the position from this value even before the first appearance, so it must
    // already hold the place where the ghost was put.
    startPosition = transform().position();
    if (platform::SpriteRenderer* sprite = spriteRenderer.get()) {
        sprite->setEnabled(false);
    }
}

void Ghost::onEnable() {
    ResetGhost();
}

void Ghost::ResetGhost() {
    DisableGhost();
    StartSpawnDelay();
}

void Ghost::setCollidersEnabled(bool enabled) {
    for (platform::Collider2D* c : object().getComponents<platform::Collider2D>()) {
        c->setEnabled(enabled);
    }
}

void Ghost::DisableGhost() {
    visible_ = false;
    setCollidersEnabled(false);
    if (platform::SpriteRenderer* sprite = spriteRenderer.get()) {
        sprite->setEnabled(false);
    }
    if (platform::AnimationController* a = animator.get()) {
        a->setEnabled(false);
    }
}

void Ghost::EnableGhost() {
    visible_ = true;
    setCollidersEnabled(true);
    if (platform::SpriteRenderer* sprite = spriteRenderer.get()) {
        sprite->setEnabled(true);
    }
    if (platform::AnimationController* a = animator.get()) {
        a->setEnabled(true);
    }
}

void Ghost::StartSpawnDelay() {
    // An inactive ghost starts no wait; onEnable begins one when it comes back.
    if (!isActiveAndEnabled()) {
        return;
    }
    startRoutine(waitThenAppear(platform::Random::shared().range(minRespawnTime, maxRespawnTime)));
}

platform::Routine Ghost::waitThenAppear(float seconds) {
    co_await platform::WaitSeconds{seconds};
    AppearGhost();
}

void Ghost::AppearGhost() {
    timer = 0.0f;
    movement = {};
    curvyMovement = 0.0f;
    // With no spawn point in its room it shows up where it was put, and stays there.
    if (!SpawnPositions.empty()) {
        // The result is used as an index, so with three points it has to be 0, 1 or 2.
        const int pick =
            platform::Random::shared().range(0, static_cast<int>(SpawnPositions.size()));
        const SpawnPositionStruct& spawn = SpawnPositions[static_cast<std::size_t>(pick)];
        // If the chosen point no longer exists the ghost stays where it is, but still takes that
        // entry's sorting order and movement.
        if (platform::SceneObject* point = spawn.transform.get()) {
            transform().setPosition(point->transform().position());
            transform().setLocalScale(point->transform().localScale());
            transform().setEulerAngles(point->transform().eulerAngles());
        }
        if (platform::SpriteRenderer* sprite = spriteRenderer.get()) {
            sprite->setSortingOrder(spawn.order);
        }
        movement = spawn.movement;
        curvyMovement = spawn.curvyMovement;
    }
    // Taken after the move to the spawn point; together with the timer at zero, this makes the
    // motion begin exactly there.
    startPosition = transform().position();
    EnableGhost();
    startRoutine(waitThenDisappear(platform::Random::shared().range(minShownTime, maxShownTime)));
    // Comes after EnableGhost, because the controller was switched off while the ghost was hidden.
    if (platform::AnimationController* a = animator.get()) {
        a->setTrigger("Appear");
    }
}

platform::Routine Ghost::waitThenDisappear(float seconds) {
    co_await platform::WaitSeconds{seconds};
    DisappearGhost();
}

void Ghost::DisappearGhost() {
    if (platform::AnimationController* a = animator.get()) {
        // An Appear trigger that is still pending could otherwise fire later and bring the ghost
        // back in.
        a->resetTrigger("Appear");
        a->setTrigger("Disappear");
    }
}

void Ghost::onTick() {
    timer += engine().time().deltaTime();
    // The position is computed from the start, not added up, so anything else that moves the ghost
    // is overwritten on the next tick. With movement {1, 0, 0} and curvyMovement 0.5, after 2
    // seconds x is 2 + 0.5 * sin(7), about 2.33 past the start.
    transform().setPosition(startPosition + movement * timer +
                            platform::Vec3{curvyMovement * std::sin(3.5f * timer), 0.0f, 0.0f});
}

}  // namespace house
