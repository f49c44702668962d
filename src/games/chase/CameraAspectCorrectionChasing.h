#pragma once

#include "platform/Component.h"

namespace chase {

// Fits the chase camera to the screen's shape when it is made: wide screens see 9 units of
// height, 16:10 screens 11 and squarer ones 13, so the meadow spans about 16 to 19.5 units.
class CameraAspectCorrectionChasing : public platform::Component {
public:
    static float orthographicSizeFor(int screenWidth, int screenHeight);

    // Before everything that reads the camera's view while being made.
    int executionOrder() const override { return -20; }

protected:
    void onCreate() override;
};

}  // namespace chase
