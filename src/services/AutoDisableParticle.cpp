/*
 * Each enabling starts a routine that polls the object's particles and then deactivates or
 * destroys it.
 */
#include "services/AutoDisableParticle.h"

#include "platform/Engine.h"
#include "platform/Wait.h"
#include "platform/render/ParticleSystem.h"

namespace services {

void AutoDisableParticle::onEnable() {
    startRoutine(removeWhenDone());
}

platform::Routine AutoDisableParticle::removeWhenDone() {
    // Waits before the first check: particles that die after 1.2 s are noticed at 1.5 s.
    do {
        co_await platform::WaitSeconds{kCheckSeconds};
    } while (platform::ParticleSystem::hasLiveParticles(object()));
    if (OnlyDeactivate) {
        object().setActive(false);
    } else {
        engine().destroy(object());
    }
}

}  // namespace services
