/*
 * Draws the texture as one quad over the object's rectangle, or nothing when the colour is fully
 * transparent or the rectangle or texture is missing.
 */
#include "platform/toolkit/RawImage.h"

#include "platform/SceneObject.h"
#include "platform/toolkit/RectTransform.h"

namespace platform {

void RawImage::draw(RenderContext& context, const Canvas& canvas, float alpha) {
    const Color c = drawColor(alpha);
    const auto* rt = object().getComponent<RectTransform>();
    if (c.a <= 0.0f || rt == nullptr || !texture_) {
        return;
    }
    const RectTransform::Rect r = rt->rect();
    // Bottom corners take v = 1 and top corners v = 0, because local y grows upward.
    drawLocal(context, canvas, texture_,
              {{r.min(), {0, 1}, c},
               {{r.x + r.width, r.y}, {1, 1}, c},
               {r.max(), {1, 0}, c},
               {{r.x, r.y + r.height}, {0, 0}, c}});
}

}  // namespace platform
