/*
 * Each late tick picks a target from the hand's game mode, takes the first movable or door marked
 * TutorialHouse, and puts this object there plus an offset. The hand is found among this object's
 * children, so it travels along, and it is switched on only while a target exists. The rest of the
 * tick counts how long the sliding gesture has stood still and restarts it.
 */
#include "games/house/TutorialHandAnchor.h"

#include "games/house/MovableObject.h"
#include "games/house/ObjectToOpen.h"
#include "games/house/TutorialHouse.h"
#include "platform/Engine.h"
#include "platform/animation/AnimationController.h"
#include "ui/TutorialHand.h"

namespace house {

void TutorialHandAnchor::onLateTick() {
    // The search has to reach an inactive hand too, because the code below switches it off while
    // there is no target.
    auto* hand = object().getComponentInChildren<ui::TutorialHand>(true);
    if (hand == nullptr) {
        return;
    }
    const platform::SceneObject* target = nullptr;
    if (hand->gameMode == ui::TutorialHand::GameMode::HouseMoveObject) {
        for (MovableObject* movable : engine().findObjectsOfType<MovableObject>()) {
            if (movable->TutorialHouse) {
                target = &movable->object();
                // Where it rests, so the hand's slide starts from there however far it went.
                const platform::Vec2 start = movable->startPosition;
                platform::Vec3 local = {start.x, start.y, 0.0f};
                // startPosition is in the parent's space, so it is turned into world space first;
                // without a parent it already is.
                if (const platform::SceneObject* parent = target->parent()) {
                    local = parent->transform().transformPoint(local);
                }
                transform().setPosition(local + moveOffset);
                break;
            }
        }
    } else if (hand->gameMode == ui::TutorialHand::GameMode::HouseOpenDoors) {
        for (ObjectToOpen* door : engine().findObjectsOfType<ObjectToOpen>()) {
            if (door->TutorialHouse) {
                target = &door->object();
                transform().setPosition(target->transform().position() + openOffset);
                break;
            }
        }
    }
    platform::SceneObject& shown = hand->object();
    if (shown.activeSelf() != (target != nullptr)) {
        shown.setActive(target != nullptr);
    }
    // A small child may need to see the slide more than once.
    auto* gesture = shown.getComponent<platform::AnimationController>();
    // A running gesture, a hidden hand or another mode zeroes the count, so only an unbroken
    // standstill reaches repeatAfterSeconds.
    if (hand->gameMode != ui::TutorialHand::GameMode::HouseMoveObject || gesture == nullptr ||
        gesture->enabled() || !shown.activeInHierarchy()) {
        stopped_ = 0.0f;
        return;
    }
    stopped_ += engine().time().deltaTime();
    if (stopped_ >= repeatAfterSeconds) {
        stopped_ = 0.0f;
        hand->Init(2);
    }
}

}  // namespace house
