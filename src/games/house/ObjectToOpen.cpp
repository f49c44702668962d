/*
 * Switches a door between open and closed and passes that state on to the things behind it. A tap
 * calls Open or Close, which play the animation, swap the two colliders and ask the room to show
 * or hide objectsToShow, or just to switch their colliders. Opening also closes the doors in
 * objectsToClose. While enabled, the door listens for things added to the room and applies its
 * present state again, so a late arrival matches it.
 */
#include "games/house/ObjectToOpen.h"

#include "games/house/Room.h"
#include "games/house/TutorialHouse.h"
#include "platform/Engine.h"
#include "services/SoundManager.h"

namespace house {

void ObjectToOpen::onCreate() {
    spriteAnimator = object().getComponent<services::SpriteAnimator>();
}

void ObjectToOpen::onStart() {
    spriteAnimator = object().getComponent<services::SpriteAnimator>();
    if (DisableSpriteWhenClosed) {
        if (auto* renderer = object().getComponent<platform::SpriteRenderer>()) {
            renderer->setEnabled(isOpened);
        }
    } else if (platform::Collider2D* closed = closedCollider.get(); closed && !isOpened) {
        closed->setEnabled(true);
    }
    if (platform::Collider2D* opened = openedCollider.get(); opened && !isOpened) {
        opened->setEnabled(false);
    }
    if (services::SpriteAnimator* animator = spriteAnimator.get(); animator && !isOpened) {
        // The first frame of the opening animation serves as the closed picture.
        animator->SetSprite(animationName, 0);
    }
}

void ObjectToOpen::onEnable() {
    // The flag keeps repeated enables from connecting the listener twice.
    if (Room* room = CurrentRoom.get(); room && !subscribed_) {
        added_ = room->OnObjectAdded.connect(*this, &ObjectToOpen::OnNewObjectSpawned);
        subscribed_ = true;
    }
}

void ObjectToOpen::onDisable() {
    if (Room* room = CurrentRoom.get(); room && subscribed_) {
        room->OnObjectAdded.removeListener(added_);
    }
    // Cleared even when the room is already gone, so the next enable can connect afresh.
    subscribed_ = false;
}

void ObjectToOpen::onPointerPress(platform::Vec2 /*screenPixels*/) {
    if (isOpened) {
        Close();
    } else {
        Open();
    }
}

void ObjectToOpen::Open() {
    PlayAnimation(false);
    isOpened = true;
    // Only the collider for the present state stays on, so taps meet the door's shape as it is now
    // drawn.
    if (platform::Collider2D* closed = closedCollider.get()) {
        closed->setEnabled(false);
    }
    if (platform::Collider2D* opened = openedCollider.get()) {
        opened->setEnabled(true);
    }
    applyToThingsBehind(true);
    // The loop runs over a copy, so a change to objectsToClose while the others close cannot
    // disturb it.
    const std::vector<platform::Ref<ObjectToOpen>> others = objectsToClose;
    for (const auto& other : others) {
        if (ObjectToOpen* o = other.get(); o && o != this) {
            // Doors already shut are left alone and play no closing sound. Close does not touch
            // other doors, so two doors may list each other without calling back and forth.
            o->CloseIfOpened();
        }
    }
    if (!SoundOnOpen.empty()) {
        services::SoundManager::Instance().PlaySFX(SoundOnOpen, 1.0f);
    }
    if (house::TutorialHouse* tutorial = TutorialHouse.get()) {
        tutorial->OnObjectOpened();
    }
}

void ObjectToOpen::Close() {
    PlayAnimation(true);
    isOpened = false;
    if (platform::Collider2D* closed = closedCollider.get()) {
        closed->setEnabled(true);
    }
    if (platform::Collider2D* opened = openedCollider.get()) {
        opened->setEnabled(false);
    }
    applyToThingsBehind(false);
    if (!SoundOnClose.empty()) {
        services::SoundManager::Instance().PlaySFX(SoundOnClose, 1.0f);
    }
    if (SwitchOrder) {
        // Applied at once, while the closing animation still runs; the opened order waits for the
        // opening to finish.
        setOrder(ClosedOrder, ClosedZIndex);
    }
}

void ObjectToOpen::CloseIfOpened() {
    if (isOpened) {
        Close();
    }
}

void ObjectToOpen::ProcessHiddenObjects() {
    applyToThingsBehind(isOpened);
}

void ObjectToOpen::OnNewObjectSpawned() {
    ProcessHiddenObjects();
}

void ObjectToOpen::applyToThingsBehind(bool available) {
    Room* room = CurrentRoom.get();
    if (room == nullptr) {
        return;
    }
    // With disableOnlyColliders the things stay active behind a closed door and only their
    // colliders are switched.
    if (disableOnlyColliders) {
        room->SetCollidersActiveSpawnedObjects(objectsToShow, available);
    } else {
        room->SetActiveSpawnedObjects(objectsToShow, available);
    }
}

void ObjectToOpen::PlayAnimation(bool reverse) {
    services::SpriteAnimator* animator = spriteAnimator.get();
    // Such an object is simply shown when open and hidden when closed; no animation is chosen by
    // name here.
    if (DisableSpriteWhenClosed) {
        if (auto* renderer = object().getComponent<platform::SpriteRenderer>()) {
            renderer->setEnabled(!reverse);
        }
        if (animator != nullptr) {
            animator->Resume();
        }
        return;
    }
    if (animator == nullptr) {
        return;
    }
    animator->Resume();
    if (reverse) {
        animator->PlayAnimation(animationName + "Reverse");
        return;
    }
    // The callback holds a Ref and checks it, as the door may be gone by the time the animation
    // ends.
    animator->PlayAnimation(animationName,
                            [self = platform::Ref<ObjectToOpen>(*this)](bool completed) {
                                if (self) {
                                    self->openingEnded(completed);
                                }
                            });
}

void ObjectToOpen::openingEnded(bool completed) {
    // A door swinging out comes in front only once it is wide open.
    if (completed && SwitchOrder) {
        setOrder(OpenedOrder, OpenedZIndex);
    }
}

void ObjectToOpen::setOrder(int order, float z) {
    if (auto* renderer = object().getComponent<platform::SpriteRenderer>()) {
        renderer->setSortingOrder(order);
    }
    platform::Vec3 local = transform().localPosition();
    // Only z changes; x and y are written back as they were read.
    local.z = z;
    transform().setLocalPosition(local);
}

}  // namespace house
