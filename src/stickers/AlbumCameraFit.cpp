/*
 * Sizes the orthographic camera on its own object from the screen's shape, at start and on every
 * tick.
 */
#include "stickers/AlbumCameraFit.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/render/Camera.h"

namespace stickers {

float AlbumCameraFit::orthographicSizeFor(int screenWidth, int screenHeight) const {
    if (screenWidth <= 0 || screenHeight <= 0) {
        return minHeight * 0.5f;
    }
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // With the default minimums, a 4:3 screen gives max(10, 12) / 2 = 6, a 2:1 screen 5.
    return std::max(minHeight, minWidth / aspect) * 0.5f;
}

void AlbumCameraFit::fit() {
    if (auto* camera = object().getComponent<platform::Camera>()) {
        camera->setOrthographicSize(
            orthographicSizeFor(engine().screenWidth(), engine().screenHeight()));
    }
}

}  // namespace stickers
