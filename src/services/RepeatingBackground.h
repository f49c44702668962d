#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec3.h"

namespace platform {
class Camera;
}

namespace services {

// Scenery that scrolls by and comes round again: each piece moves by `additionalMovementSpeed`
// and, once three quarters of it has passed the camera's left edge, jumps `repeatDistance`
// ahead. The component's enabled flag starts and stops the movement.
class RepeatingBackground : public platform::Component {
public:
    platform::Ref<platform::Camera> cameraComponent;
    std::vector<platform::Ref<platform::SceneObject>> repeatableObjects;
    platform::Vec3 additionalMovementSpeed;  // units per second
    float repeatDistance = 60.0f;
    bool roundToIntegers = false;
    float roundingDivider = 512.0f;
    std::vector<platform::Vec3> initialRepeatedObjectsPositions;
    std::vector<float> defaultVerticalPositions;  // not used

    // Every piece back where it was when the component was created.
    void Reset();
    // A piece's width: its collider's bounds, else its sprite's visible pixels (0 with neither).
    static float widthOf(const platform::SceneObject& piece);

protected:
    void onCreate() override;
    void onTick() override;
};

}  // namespace services
