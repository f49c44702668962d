/*
 * Plays a sound when the sibling toggle changes, once a quiet period that begins at start has run
 * out. The handler is connected straight away and stays silent until the routine clears the shared
 * flag.
 */
#include "services/ToggleButtonSoundPlayer.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Wait.h"
#include "platform/toolkit/Graphic.h"
#include "platform/toolkit/Toggle.h"
#include "services/SoundManager.h"

namespace services {

void ToggleButtonSoundPlayer::onStart() {
    auto* toggle = object().getComponent<platform::Toggle>();
    if (toggle == nullptr) {
        platform::Log::warning("ToggleButtonSoundPlayer on \"" + object().name() +
                               "\" has no toggle");
        return;
    }
    toggle->onValueChanged().connect(*this, &ToggleButtonSoundPlayer::changed);
    startRoutine(endQuietStart());
}

platform::Routine ToggleButtonSoundPlayer::endQuietStart() {
    co_await platform::WaitSeconds{kQuietSeconds};
    justStarted = false;
}

// Turning on passes pitch 0.65 and turning off 1.0.
void ToggleButtonSoundPlayer::changed(bool isOn) const {
    if (!justStarted) {
        SoundManager::Instance().PlaySFX(soundEffectName, isOn ? kOnPitch : kOffPitch);
    }
}

}  // namespace services
