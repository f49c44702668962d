/*
 * Keeps the visible width fixed and lets the height follow the screen's shape. Fit sets the
 * camera's size first, then may move the camera to y = 0, and places the ceiling and side walls
 * from those two results, so the order matters. It runs from onCreate; a later change of screen
 * size needs another call.
 */
#include "games/book/CameraAspectCorrectionFlyingBook.h"

#include "platform/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"

namespace book {

float CameraAspectCorrectionFlyingBook::OrthographicSize(float aspect) {
    return aspect >= 1.5f ? 8.05f / aspect : 7.05f / aspect;
}

void CameraAspectCorrectionFlyingBook::Fit() {
    auto* camera = object().getComponent<platform::Camera>();
    if (camera == nullptr || engine().screenHeight() <= 0) {
        return;
    }
    const float aspect =
        static_cast<float>(engine().screenWidth()) / static_cast<float>(engine().screenHeight());
    camera->setOrthographicSize(OrthographicSize(aspect));
    platform::Vec3 p = transform().position();
    if (CentresVertically(aspect)) {
        p.y = 0;
        transform().setPosition(p);
    }
    const float top = p.y + camera->orthographicSize();
    if (platform::Collider2D* ceiling = TopCollider.get()) {
        platform::Transform& t = ceiling->object().transform();
        const platform::Vec3 at = t.position();
        const float halfHeight = ceiling->bounds().size().y * 0.5f;
        t.setPosition({at.x, top + halfHeight, at.z});
    }
    const float halfWidth = camera->orthographicSize() * aspect;
    if (LeftWall) {
        const platform::Vec3 at = LeftWall->transform().position();
        LeftWall->transform().setPosition({p.x - halfWidth, at.y, at.z});
    }
    if (RightWall) {
        const platform::Vec3 at = RightWall->transform().position();
        RightWall->transform().setPosition({p.x + halfWidth, at.y, at.z});
    }
}

}  // namespace book
