#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec3.h"

namespace platform {
class Camera;
}

namespace downhill {

// A backdrop layer whose pictures scroll by and come round again: each picture gets copies
// beside it, every child of the layer moves by the layer's speed (or by the camera's travel),
// and a picture that has left the view on the left goes round to the right.
class PanningBackground : public platform::Component {
public:
    platform::Ref<platform::Camera> cameraComponent;
    std::vector<platform::Ref<platform::SceneObject>> panningObjects;
    platform::Vec3 movementSpeed;  // units per second; the controller sets (-game speed, 0, 0)
    bool movesWithCamera = false;
    float movementMultiplier = 1.0f;          // the layer's parallax factor
    float horizontalRepeatDistance = 19.19f;  // the width of one picture, in units

    std::vector<platform::Ref<platform::SceneObject>> repeatableObjects;
    platform::Vec3 previousCameraPosition;

protected:
    void onCreate() override;
    void onTick() override;
};

}  // namespace downhill
