#pragma once

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace house {

// Keeps the part of a room where things hide on screen at every screen shape: the camera shows
// at least `safeArea` (world units), more of the walls on wider or taller screens.
class HouseCameraFit : public platform::Component {
public:
    platform::Vec2 safeArea{13.6f, 8.6f};

    // The orthographic size that fits the safe area on a screen of this shape.
    float orthographicSizeFor(int screenWidth, int screenHeight) const;

protected:
    void onStart() override { fit(); }
    void onLateTick() override { fit(); }

private:
    void fit();
};

}  // namespace house
