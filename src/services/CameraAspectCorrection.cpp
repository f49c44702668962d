/*
 * Derives the camera's orthographic size from the screen's shape, once, on start.
 */
#include "services/CameraAspectCorrection.h"

#include "platform/Engine.h"
#include "platform/render/Camera.h"

namespace services {

float CameraAspectCorrection::orthographicSizeFor(int screenWidth, int screenHeight) const {
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    const float units =
        enableTabletWorldUnits && aspect < 1.5f ? tabletWorldUnits : worldWidthInUnits;
    // The size is half the visible height: 3 units across 1920×1080 give 3 / 1.778 × 0.5 = 0.84;
    // 10 tablet units on 1024×768 give 3.75.
    return units / aspect * 0.5f;
}

void CameraAspectCorrection::onStart() {
    if (auto* camera = object().getComponent<platform::Camera>()) {
        camera->setOrthographicSize(
            orthographicSizeFor(engine().screenWidth(), engine().screenHeight()));
    }
}

}  // namespace services
