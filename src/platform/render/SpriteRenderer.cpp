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

namespace {

// The corners of the part of the frame between the given fractions ((0, 0) bottom left), in
// world space: bottom left, bottom right, top right, top left.
void partCorners(const Sprite& sprite, const Transform& transform, bool flipX, bool flipY,
                 float fromX, float fromY, float toX, float toY, Vec3 out[4]) {
    const Vec2 size = sprite.size();
    // Offsets from the frame's own corner, so the whole frame comes out bit for bit as always.
    const float x0 = -sprite.pivot.x * size.x;
    const float y0 = -sprite.pivot.y * size.y;
    float left = x0 + fromX * size.x;
    float right = x0 + toX * size.x;
    float bottom = y0 + fromY * size.y;
    float top = y0 + toY * size.y;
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

}  // namespace

void SpriteRenderer::worldCorners(const Sprite& sprite, const Transform& transform, bool flipX,
                                  bool flipY, Vec3 out[4]) {
    partCorners(sprite, transform, flipX, flipY, 0.0f, 0.0f, 1.0f, 1.0f, out);
}

void SpriteRenderer::draw(RenderContext& context) {
    if (!sprite_ || !sprite_->texture) {
        return;
    }
    const Color color = clamped(color_);
    if (color.a <= 0.0f) {
        return;
    }
    // Only the stored part of a trimmed frame is drawn, where it lay in the whole frame.
    const Sprite::Part part = sprite_->drawnPart();
    Vec3 corners[4];
    partCorners(*sprite_, transform(), flipX_, flipY_, part.left, part.bottom, part.right, part.top,
                corners);
    Clipper::Polygon quad{{toScreen(context, corners[0]), {part.u0, part.v1}, color},
                          {toScreen(context, corners[1]), {part.u1, part.v1}, color},
                          {toScreen(context, corners[2]), {part.u1, part.v0}, color},
                          {toScreen(context, corners[3]), {part.u0, part.v0}, color}};
    context.drawPolygon(object().name(), sprite_->texture, drawOrder(), sortDepth(),
                        std::move(quad), mask_, silhouette_);
}

}  // namespace platform
