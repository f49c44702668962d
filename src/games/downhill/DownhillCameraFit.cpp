/*
 * Picks the camera's half height from the screen's shape, then derives the half width and ground
 * line from it and places the markers, the view and the cart by them.
 */
#include "games/downhill/DownhillCameraFit.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/render/Camera.h"

namespace downhill {

float DownhillCameraFit::orthographicSizeFor(int screenWidth, int screenHeight) {
    const float aspect = static_cast<float>(std::max(1, screenWidth)) /
                         static_cast<float>(std::max(1, screenHeight));
    // The larger need wins. At 4:3 the width asks for 18 / 1.333 * 0.5 = 6.75, more than 6.25; at
    // 16:9 it asks for only 5.06, so 6.25 holds and about 22.2 units are seen across.
    return std::max(kMinHalfHeight, kMinWidth / aspect * 0.5f);
}

void DownhillCameraFit::onCreate() {
    const float size = orthographicSizeFor(engine().screenWidth(), engine().screenHeight());
    if (auto* camera = object().getComponent<platform::Camera>()) {
        camera->setOrthographicSize(size);
    }
    const float aspect = static_cast<float>(std::max(1, engine().screenWidth())) /
                         static_cast<float>(std::max(1, engine().screenHeight()));
    const float half = size * aspect;
    const float ground = groundOffset(size);
    const auto place = [](platform::Ref<platform::SceneObject>& marker, float x, float y) {
        if (platform::SceneObject* o = marker.get()) {
            o->transform().setLocalPosition({x, y, o->transform().localPosition().z});
        }
    };
    // The full width is 2 * half, and 20 % of it left of the middle is 30 % from the left edge.
    place(playerPositionOnCamera, -0.2f * 2.0f * half, ground);
    place(playerPositionBeforeCamera, -half - 3.0f, ground + 0.3f);
    place(groundSpawnTarget, half + kSpawnBeyondEdge, ground + 1.0f);
    place(skySpawnTarget, half + kSpawnBeyondEdge, ground + kSkyHeight);
    place(cleaner, -half - 9.0f, 0.0f);
    place(sky, 0.0f, ground);
    place(levelText, 0.0f, size - 2.4f);

    // The view starts where it will follow the cart from: the ground at its place.
    const platform::Vec3 at = transform().position();
    // This puts the ground line at world y = 0.
    transform().setPosition({at.x, -ground, at.z});
    if (platform::SceneObject* c = cart.get()) {
        c->transform().setPosition({at.x - half - 1.6f, 0.05f, 0.0f});
    }
}

}  // namespace downhill
