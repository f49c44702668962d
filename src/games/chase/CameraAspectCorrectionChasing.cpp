/*
 * Picks one of three fixed camera sizes from the screen's aspect ratio, once, on creation.
 */
#include "games/chase/CameraAspectCorrectionChasing.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/render/Camera.h"

namespace chase {

// The size is half the visible height. 1920x1080 (1.78) gives 4.5, 1280x800 (1.6) gives 5.5 and
// 1024x768 (1.33) gives 6.5.
float CameraAspectCorrectionChasing::orthographicSizeFor(int screenWidth, int screenHeight) {
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    if (aspect >= 1.76f) {
        return 4.5f;
    }
    return aspect >= 1.5f ? 5.5f : 6.5f;
}

void CameraAspectCorrectionChasing::onCreate() {
    if (auto* camera = object().getComponent<platform::Camera>()) {
        camera->setOrthographicSize(
            orthographicSizeFor(engine().screenWidth(), engine().screenHeight()));
    }
}

}  // namespace chase
