/*
 * Maps points between world, viewport and screen pixels for an orthographic view. The viewport is
 * the middle step: both conversions between world and screen chain through it, so scaling by world
 * units and flipping y stay separate. Camera position and screen size are read anew when needed.
 */
#include "platform/render/Camera.h"

#include "platform/Engine.h"

namespace platform {

Camera* Camera::main(Engine& engine) {
    // A tagged object whose camera is missing or disabled is passed over, so a later one can still
    // be chosen.
    for (SceneObject* tagged : engine.findAllWithTag("MainCamera")) {
        if (auto* camera = tagged->getComponent<Camera>(); camera != nullptr && camera->enabled()) {
            return camera;
        }
    }
    return nullptr;
}

Camera* Camera::first(Engine& engine) {
    return engine.findObjectOfType<Camera>();
}

int Camera::pixelWidth() const {
    return engine().screenWidth();
}

int Camera::pixelHeight() const {
    return engine().screenHeight();
}

float Camera::aspect() const {
    const int h = pixelHeight();
    // A screen of no height counts as square, which avoids dividing by zero.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vec2 Camera::halfExtents() const {
    return {orthographicSize_ * aspect(), orthographicSize_};
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Vec3 eye = transform().position();
    const Vec2 half = halfExtents();
    // At size 5 on 1280 × 800 the half width is 8, so a point 8 to the right of the camera gives 8
    // / 16 + 0.5 = 1, the right edge.
    return {(world.x - eye.x) / (2.0f * half.x) + 0.5f, (world.y - eye.y) / (2.0f * half.y) + 0.5f,
            world.z - eye.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
    const Vec3 eye = transform().position();
    const Vec2 half = halfExtents();
    return {eye.x + (viewport.x - 0.5f) * 2.0f * half.x,
            eye.y + (viewport.y - 0.5f) * 2.0f * half.y, eye.z + viewport.z};
}

Vec3 Camera::screenToViewportPoint(Vec3 screen) const {
    const auto w = static_cast<float>(pixelWidth());
    const auto h = static_cast<float>(pixelHeight());
    // Pixel y grows downwards, viewport y upwards: on 800 rows, pixel 200 becomes 0.75.
    return {w > 0 ? screen.x / w : 0.0f, h > 0 ? 1.0f - screen.y / h : 0.0f, screen.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 viewport) const {
    const auto w = static_cast<float>(pixelWidth());
    const auto h = static_cast<float>(pixelHeight());
    return {viewport.x * w, (1.0f - viewport.y) * h, viewport.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

}  // namespace platform
