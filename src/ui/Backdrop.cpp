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
    const float scale = std::max(2.0f * half.x / size.x, 2.0f * half.y / size.y);
    platform::Transform& t = object().transform();
    const platform::Vec3 eye = camera->transform().position();
    t.setPosition({eye.x, eye.y, t.position().z});
    t.setLocalScale({scale, scale, 1.0f});
}

}  // namespace ui
