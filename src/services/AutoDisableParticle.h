#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"

namespace services {

// Removes a particle effect once its particles have died out, checking every 0.5 s of game time
// from each time it is enabled: a pooled copy is deactivated (back in the pool), anything else is
// destroyed.
class AutoDisableParticle : public platform::Component {
public:
    static constexpr float kCheckSeconds = 0.5f;

    bool OnlyDeactivate = false;

protected:
    void onEnable() override;

private:
    platform::Routine removeWhenDone();
};

}  // namespace services
