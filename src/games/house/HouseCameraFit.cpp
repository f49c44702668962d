/*
 * Sets the camera's orthographic size at the start and again in each late tick, so a changed
 * screen shape is picked up.
 */
#include "games/house/HouseCameraFit.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/render/Camera.h"

namespace house {

float HouseCameraFit::orthographicSizeFor(int screenWidth, int screenHeight) const {
    const float aspect = static_cast<float>(std::max(screenWidth, 1)) /
                         static_cast<float>(std::max(screenHeight, 1));
    // At 4:3 this is max(4.3, 5.1) = 5.1, at 16:9 max(4.3, 3.8) = 4.3.
    return std::max(safeArea.y * 0.5f, safeArea.x * 0.5f / aspect);
}

void HouseCameraFit::fit() {
    if (auto* camera = object().getComponent<platform::Camera>()) {
        camera->setOrthographicSize(
            orthographicSizeFor(engine().screenWidth(), engine().screenHeight()));
    }
}

}  // namespace house
