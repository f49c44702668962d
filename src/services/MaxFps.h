#pragma once

#include "platform/Component.h"

namespace services {

// Caps the frame rate of the whole application when created.
class MaxFps : public platform::Component {
public:
    int maxFps = 60;

protected:
    void onCreate() override;
};

}  // namespace services
