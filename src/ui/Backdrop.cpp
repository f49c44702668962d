/*
 * Places and scales the picture from the main camera's view at the start and again on late ticks,
 * so it follows a camera that moves or changes size. Without a camera, a sprite or a usable sprite
 * size the transform stays as it was.
 */
#include "ui/Backdrop.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace ui {

void Backdrop::cover() {
    const platform::Camera* camera = platform::Camera::main(engine());
    const auto* renderer = object().getComponent<platform::SpriteRenderer>();
    if (camera == nullptr || renderer == nullptr || !renderer->sprite()) {
        return;
    }
    const platform::Vec2 size = renderer->sprite()->size();
    const platform::Vec2 half = camera->halfExtents();
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    platform::Transform& t = object().transform();
    const platform::Vec3 eye = camera->transform().position();
    // The scale that fills the view along one axis: a view 16 wide and a sprite 8 wide give 2.
    const float wide = 2.0f * half.x / size.x;
    const float tall = 2.0f * half.y / size.y;
    switch (fit) {
        case Fit::Cover: {
            // The larger factor leaves no gap: with 2 and 1.5 both axes use 2, and the height
            // overflows.
            const float scale = std::max(wide, tall);
            t.setPosition({eye.x, eye.y, t.position().z});
            t.setLocalScale({scale, scale, 1.0f});
            break;
        }
        case Fit::Stretch:
            t.setPosition({eye.x, eye.y, t.position().z});
            t.setLocalScale({wide, tall, 1.0f});
            break;
        case Fit::Ground: {
            const float scale = std::max(wide, 1.0f);
            t.setPosition({eye.x, eye.y - half.y, t.position().z});
            t.setLocalScale({scale, scale, 1.0f});
            break;
        }
    }
}

}  // namespace ui
