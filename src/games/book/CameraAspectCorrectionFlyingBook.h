#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class Collider2D;
}

namespace book {

// Fits the Book game's camera to the screen: as much of the sky as a wide screen shows, more
// of it on squarer ones, and the ceiling collider just above the top edge. The side walls
// stand at the screen's edges, so the book never leaves the picture.
class CameraAspectCorrectionFlyingBook : public platform::Component {
public:
    platform::Ref<platform::Collider2D> TopCollider;  // configured
    platform::Ref<platform::SceneObject> LeftWall;    // configured, optional
    platform::Ref<platform::SceneObject> RightWall;   // configured, optional

    // The orthographic size and whether the camera is centred at y = 0, for a screen aspect.
    static float OrthographicSize(float aspect);
    static bool CentresVertically(float aspect) { return aspect < 1.76f; }

    void Fit();

protected:
    void onCreate() override { Fit(); }
};

}  // namespace book
