/*
 * Connects to the neighbouring button on start and plays the named effect at each click; without a
 * button it logs a warning and stays silent.
 */
#include "services/ButtonSoundPlayer.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Graphic.h"
#include "services/SoundManager.h"

namespace services {

void ButtonSoundPlayer::onStart() {
    auto* button = object().getComponent<platform::Button>();
    if (button == nullptr) {
        platform::Log::warning("ButtonSoundPlayer on \"" + object().name() + "\" has no button");
        return;
    }
    button->onClick().connect(*this, &ButtonSoundPlayer::clicked);
}

void ButtonSoundPlayer::clicked() const {
    // The name is read at each click, so a later change takes effect.
    SoundManager::Instance().PlaySFX(soundEffectName, 1.0f);
}

}  // namespace services
