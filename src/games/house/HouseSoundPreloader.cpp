#include "games/house/HouseSoundPreloader.h"

#include "platform/Engine.h"
#include "services/SoundManager.h"

namespace house {

void HouseSoundPreloader::onTick() {
    if (next_ >= sounds.size()) {
        engine().destroy(*this);
        return;
    }
    // A source made and dropped at once: the sound's clip stays decoded for the run.
    if (platform::AudioSource* source =
            services::SoundManager::Instance().CreateLoopableSFX(sounds[next_], 0.0f, false)) {
        engine().destroyImmediate(*source);
    }
    ++next_;
}

}  // namespace house
