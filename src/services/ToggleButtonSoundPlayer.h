#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace services {

// Clicks when the toggle beside it changes: higher when it turns on. Changes in the first 0.1 s
// (a screen setting its toggles to the stored switches) make no sound.
class ToggleButtonSoundPlayer : public platform::Component {
public:
    static constexpr float kQuietSeconds = 0.1f;
    static constexpr float kOnPitch = 0.65f;
    static constexpr float kOffPitch = 1.0f;

    std::string soundEffectName = "button";
    bool justStarted = true;

protected:
    void onStart() override;

private:
    platform::Routine endQuietStart();
    void changed(bool isOn) const;
};

}  // namespace services
