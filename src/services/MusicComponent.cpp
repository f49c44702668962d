/*
 * Starts the named track before looking at `stopMusic`, so with both set the stop wins.
 */
#include "services/MusicComponent.h"

#include "services/SoundManager.h"

namespace services {

void MusicComponent::onStart() {
    if (!musicName.empty()) {
        SoundManager::Instance().PlayMusic(musicName);
    }
    if (stopMusic) {
        SoundManager::Instance().StopMusic();
    }
}

}  // namespace services
