/*
 * Runs a hidden thing's cycle of resting, peeking and being caught. Enabling it starts a single
 * peek routine, which waits, shows the animation and then repeats at random intervals until the
 * object is disabled or StopAnimation is called. Meanwhile the start-up code captures a resting
 * sprite, which is put back after a completed peek. Taps need both the door's flag,
 * CollidersAreActive, and the peek's flag, collidersShouldBeEnabled; a tap that gets through is
 * handed to the current room once.
 */
#include "games/house/ObjectToFind.h"

#include "games/house/HouseGame.h"
#include "games/house/Room.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Wait.h"

namespace house {

bool ObjectToFind::DoesItemMatch(int groupIndex, int itemIndex) const {
    return ObjectIndex.groupIndex == groupIndex && ObjectIndex.itemIndex == itemIndex;
}

bool ObjectToFind::Equals(const ObjectToFind& other) const {
    return ObjectIndex == other.ObjectIndex;
}

void ObjectToFind::onCreate() {
    if (HouseGame* game = HouseGame::find(engine())) {
        houseGame = *game;
    }
    // The picture may sit on a child (the ghost sways its body inside its moving root).
    spriteAnimator = object().getComponentInChildren<services::SpriteAnimator>(true);
    spriteRenderer = object().getComponentInChildren<platform::SpriteRenderer>(true);
    collider = object().getComponent<platform::Collider2D>();
    if (!ActiveAtStart) {
        object().setActive(false);
    }
}

void ObjectToFind::onStart() {
    services::SpriteAnimator* animator = spriteAnimator.get();
    if (animator != nullptr) {
        animator->Pause();
    }
    // A looping thing has no resting picture to capture, so it leaves before its collider is
    // switched off.
    if (LoopAnimation) {
        PlayAnimation();
        return;
    }
    setColliderEnabled(false);
    collidersShouldBeEnabled = false;
    if (HideOnAnimationEnd) {
        setRendererEnabled(false);
    }
    if (animator != nullptr && !animationName.empty()) {
        // One frame of the animation is its resting picture.
        animator->PlayAnimation(animationName);
        animator->Resume();
        // At 12.5 frames per second a frame lasts 0.08 s, so the wait is 0.09 s, just past the
        // first frame.
        startRoutine(takeDefaultSprite(1.0f / animationSpeed + 0.01f));
    }
}

platform::Routine ObjectToFind::takeDefaultSprite(float delay) {
    co_await platform::WaitSeconds{delay};
    if (platform::SpriteRenderer* renderer = spriteRenderer.get()) {
        defaultSprite = renderer->sprite();
    }
    // Still resting unless the first peek has already begun.
    if (services::SpriteAnimator* animator = spriteAnimator.get();
        animator != nullptr && !hasInitialAnimationPlayed) {
        // Holds the resting picture until peek() resumes the animator; pausing once a peek has
        // begun would freeze it.
        animator->Pause();
    }
}

void ObjectToFind::onEnable() {
    if (!HideOnAnimationEnd) {
        setRendererEnabled(true);
        // Disabling may have cut a peek short on some middle frame, so the resting picture is put
        // back. It is still null until takeDefaultSprite has run.
        if (platform::SpriteRenderer* renderer = spriteRenderer.get(); renderer && defaultSprite) {
            renderer->setSprite(defaultSprite);
        }
    }
    PlayAnimation();
}

void ObjectToFind::onDisable() {
    stopAllRoutines();
    // The stopped peek cannot clear this flag itself, and while it is set PlayAnimation would
    // refuse to start a new one.
    isAnimationDelayCoroutinePlaying = false;
    if (services::SpriteAnimator* animator = spriteAnimator.get()) {
        animator->StopAnimation();
    }
    setRendererEnabled(false);
}

void ObjectToFind::PlayAnimation() {
    if (LoopAnimation) {
        if (services::SpriteAnimator* animator = spriteAnimator.get()) {
            animator->PlayAnimation(animationName);
            animator->Resume();
        }
        return;
    }
    if (!isAnimationDelayCoroutinePlaying && isActiveAndEnabled()) {
        peekRoutine_ = startRoutine(peek());
    }
}

void ObjectToFind::StopAnimation() {
    // Stops a pending capture or return of the resting picture too, not just the peek.
    stopAllRoutines();
    isAnimationDelayCoroutinePlaying = false;
}

platform::Routine ObjectToFind::peek() {
    isAnimationDelayCoroutinePlaying = true;
    co_await platform::WaitSeconds{InitialAnimationDelay};
    while (true) {
        hasInitialAnimationPlayed = true;
        services::SpriteAnimator* animator = spriteAnimator.get();
        setRendererEnabled(true);
        if (CollidersAreActive) {
            setColliderEnabled(true);
        }
        // Set even when the door blocks taps, so that SetCollidersActive(true) in the middle of a
        // peek makes the thing tappable at once.
        collidersShouldBeEnabled = true;
        if (animator != nullptr) {
            animator->Resume();
            animator->PlayAnimation(animationName,
                                    [self = platform::Ref<ObjectToFind>(*this)](bool completed) {
                                        if (self) {
                                            self->peekEnded(completed);
                                        }
                                    });
        }
        // Counted from the start of this peek, not its end: with the defaults the next begins 2.5
        // to 4.5 s after this one did.
        co_await platform::WaitSeconds{
            platform::Random::shared().range(MinDelayAnimation, MaxDelayAnimation)};
    }
}

void ObjectToFind::peekEnded(bool completed) {
    if (!completed) {
        return;  // cut short: it keeps its look until the next peek
    }
    if (HideOnAnimationEnd) {
        setRendererEnabled(false);
    } else if (isActiveAndEnabled()) {
        // Leaves the last frame up for one frame's time, 0.08 s at 12.5 frames per second.
        startRoutine(showDefaultSpriteAfter(1.0f / animationSpeed));
    }
    if (DisableCollidersOnAnimationEnd) {
        setColliderEnabled(false);
        // Keeps a door opened between two peeks from making the thing tappable before the next
        // one.
        collidersShouldBeEnabled = false;
    }
}

platform::Routine ObjectToFind::showDefaultSpriteAfter(float delay) {
    co_await platform::WaitSeconds{delay};
    if (platform::SpriteRenderer* renderer = spriteRenderer.get(); renderer && defaultSprite) {
        renderer->setSprite(defaultSprite);
    }
}

void ObjectToFind::SetCollidersActive(bool setActive) {
    CollidersAreActive = setActive;
    setColliderEnabled(setActive && collidersShouldBeEnabled);
}

void ObjectToFind::ItemCaught(platform::Vec2 mousePos) {
    if (caught_) {
        return;
    }
    HouseGame* game = houseGame.get();
    Room* room = game != nullptr ? game->CurrentRoomScript.get() : nullptr;
    if (room == nullptr) {
        return;
    }
    // Set only once a room is found, so a tap without one does not use up the catch, and before
    // the call, so further taps are ignored.
    caught_ = true;
    room->ItemCollected(*this, mousePos);
}

void ObjectToFind::onPointerPress(platform::Vec2 screenPixels) {
    ItemCaught(screenPixels);
}

void ObjectToFind::setColliderEnabled(bool enabled) {
    if (platform::Collider2D* c = collider.get()) {
        c->setEnabled(enabled);
    }
}

void ObjectToFind::setRendererEnabled(bool enabled) {
    if (platform::SpriteRenderer* renderer = spriteRenderer.get()) {
        renderer->setEnabled(enabled);
    }
}

}  // namespace house
