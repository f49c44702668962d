/*
 * Shows an object and plays a looping sound between press and release, with disabling treated as a
 * release.
 */
#include "games/house/ObjectToPush.h"

#include "platform/Engine.h"
#include "services/SoundManager.h"

namespace house {

void ObjectToPush::onStart() {
    // An empty name means no sound, and a loop that is already set is not created again.
    if (soundToActivate.empty() || loopSound) {
        return;
    }
    if (platform::AudioSource* loop =
            services::SoundManager::Instance().CreateLoopableSFX(soundToActivate, -1.0f, true)) {
        loopSound = *loop;
    }
}

void ObjectToPush::onPointerPress(platform::Vec2 /*screenPixels*/) {
    if (platform::SceneObject* o = objectToActivate.get()) {
        o->setActive(true);
    }
    if (platform::AudioSource* loop = loopSound.get()) {
        loop->play();
    }
}

void ObjectToPush::onPointerRelease(platform::Vec2 /*screenPixels*/) {
    if (platform::SceneObject* o = objectToActivate.get()) {
        // Also runs on a disable with nothing held, so the object ends up inactive either way.
        o->setActive(false);
    }
    if (platform::AudioSource* loop = loopSound.get()) {
        loop->pause();
    }
}

void ObjectToPush::onDisable() {
    // Leaving the room while holding lets go: the room's objects hear no release once hidden.
    onPointerRelease({});
}

void ObjectToPush::onDestroy() {
    if (platform::AudioSource* loop = loopSound.get()) {
        loop->stop();
        // The loop was created through the sound manager, so it is destroyed explicitly along with
        // this component.
        engine().destroy(*loop);
    }
}

}  // namespace house
