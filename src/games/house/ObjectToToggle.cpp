/*
 * Flips a switch that begins open, changing a sprite, an object, the listed things and a looping
 * sound together. The loop is created once, fades in and out as taps open and close the switch,
 * and is stopped and restarted as the object is disabled and enabled. The listed things are active
 * while the switch is closed.
 */
#include "games/house/ObjectToToggle.h"

#include "games/house/Room.h"
#include "platform/Engine.h"
#include "platform/tween/TweenTargets.h"
#include "services/SoundManager.h"

namespace house {

void ObjectToToggle::onCreate() {
    if (SoundOnOpened.empty()) {
        return;
    }
    if (platform::AudioSource* loop =
            services::SoundManager::Instance().CreateLoopableSFX(SoundOnOpened, -1.0f, true)) {
        onOpenedSoundLoop = *loop;
        // Kept because the fades overwrite the loop's volume; this is the level they return to.
        defaultVolume = loop->volume();
    }
}

void ObjectToToggle::onEnable() {
    if (platform::AudioSource* loop = onOpenedSoundLoop.get(); loop && isOpened) {
        // A disable may have come in the middle of a fade, so the full volume is set again before
        // playing.
        loop->setVolume(defaultVolume);
        loop->play();
    }
}

void ObjectToToggle::onDisable() {
    if (platform::AudioSource* loop = onOpenedSoundLoop.get()) {
        loop->stop();
    }
}

void ObjectToToggle::onDestroy() {
    // The loop sits on the sound manager, which outlives the room: it goes with its switch.
    if (platform::AudioSource* loop = onOpenedSoundLoop.get()) {
        loop->stop();
        engine().destroy(*loop);
    }
}

void ObjectToToggle::onPointerPress(platform::Vec2 /*screenPixels*/) {
    if (isOpened) {
        Close();
    } else {
        Open();
    }
}

void ObjectToToggle::flipObjectToToggle() {
    if (platform::SceneObject* o = objectToToggle.get()) {
        // Flipped rather than set, so the object's starting state decides its phase: one that
        // starts inactive is active while the switch is closed.
        o->setActive(!o->activeSelf());
    }
}

void ObjectToToggle::Open() {
    isOpened = true;
    if (platform::SpriteRenderer* sprite = spriteToToggle.get()) {
        sprite->setEnabled(true);
    }
    flipObjectToToggle();
    if (Room* room = CurrentRoom.get()) {
        // The reverse of a door: opening hides the things, closing shows them.
        room->SetActiveSpawnedObjects(objectsToActivate, false);
    }
    if (!SoundOnOpen.empty()) {
        services::SoundManager::Instance().PlaySFX(SoundOnOpen, 1.0f);
    }
    if (platform::AudioSource* loop = onOpenedSoundLoop.get()) {
        // Starts silent and rises to defaultVolume over 0.6 s.
        loop->setVolume(0.0f);
        loop->play();
        platform::TweenTargets::volume(*loop, defaultVolume, 0.6f);
    }
}

void ObjectToToggle::Close() {
    isOpened = false;
    if (platform::SpriteRenderer* sprite = spriteToToggle.get()) {
        sprite->setEnabled(false);
    }
    flipObjectToToggle();
    if (Room* room = CurrentRoom.get()) {
        room->SetActiveSpawnedObjects(objectsToActivate, true);
    }
    if (platform::AudioSource* loop = onOpenedSoundLoop.get()) {
        // The source may be destroyed before the 0.3 s fade ends, so the callback checks a Ref
        // instead of keeping the pointer.
        const platform::Ref<platform::AudioSource> fading(*loop);
        platform::TweenTargets::volume(*loop, 0.0f, 0.3f)->onComplete([fading] {
            if (platform::AudioSource* source = fading.get()) {
                source->pause();
            }
        });
    }
    if (!SoundOnClose.empty()) {
        services::SoundManager::Instance().PlaySFX(SoundOnClose, 1.0f);
    }
}

}  // namespace house
