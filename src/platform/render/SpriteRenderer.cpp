#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/SceneObject.h"

namespace platform {
namespace {

Color clamped(Color c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

}  // namespace

void SpriteRenderer::worldCorners(const Sprite& sprite, const Transform& transform, bool flipX,
                                  bool flipY, Vec3 out[4]) {
    const Vec2 size = sprite.size();
    float left = -sprite.pivot.x * size.x;
    float right = left + size.x;
    float bottom = -sprite.pivot.y * size.y;
    float top = bottom + size.y;
    // Flipping mirrors about the pivot, as a negative scale would.
    if (flipX) {
        left = -left;
        right = -right;
    }
    if (flipY) {
        bottom = -bottom;
        top = -top;
    }
    out[0] = transform.transformPoint({left, bottom, 0});
    out[1] = transform.transformPoint({right, bottom, 0});
    out[2] = transform.transformPoint({right, top, 0});
    out[3] = transform.transformPoint({left, top, 0});
}

void SpriteRenderer::draw(RenderContext& context) {
    if (!sprite_ || !sprite_->texture) {
        return;
    }
    const Color color = clamped(color_);
    if (color.a <= 0.0f) {
        return;
    }
    Vec3 corners[4];
    worldCorners(*sprite_, transform(), flipX_, flipY_, corners);
    const auto tw = static_cast<float>(sprite_->texture->width());
    const auto th = static_cast<float>(sprite_->texture->height());
    const float u0 = static_cast<float>(sprite_->x) / tw;
    const float u1 = static_cast<float>(sprite_->x + sprite_->width) / tw;
    const float v0 = static_cast<float>(sprite_->y) / th;
    const float v1 = static_cast<float>(sprite_->y + sprite_->height) / th;
    Clipper::Polygon quad{{toScreen(context, corners[0]), {u0, v1}, color},
                          {toScreen(context, corners[1]), {u1, v1}, color},
                          {toScreen(context, corners[2]), {u1, v0}, color},
                          {toScreen(context, corners[3]), {u0, v0}, color}};
    context.drawPolygon(object().name(), sprite_->texture, drawOrder(), sortDepth(),
                        std::move(quad), mask_);
}

}  // namespace platform
