#pragma once

#include "platform/Component.h"

namespace services {

// Leaves the start-up scene for the main menu after a delay of game time.
class LoadMainMenu : public platform::Component {
public:
    float delayInSeconds = 2.0f;

protected:
    void onStart() override;
};

}  // namespace services
