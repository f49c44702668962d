#pragma once

#include "platform/Component.h"

namespace services {

// Fits an orthographic camera so that exactly `worldWidthInUnits` (or `tabletWorldUnits` on
// squarer screens, when enabled) of the world is visible across every screen shape.
class CameraAspectCorrection : public platform::Component {
public:
    float worldWidthInUnits = 3.0f;
    bool enableTabletWorldUnits = false;
    float tabletWorldUnits = 10.0f;

    // The orthographic size for a screen of this shape.
    float orthographicSizeFor(int screenWidth, int screenHeight) const;

protected:
    void onStart() override;
};

}  // namespace services
