/*
 * Draws the string as one textured quad, aligned within the object's rectangle. The texture is
 * requested in screen pixels and its size is then divided by the canvas scale to return to local
 * units.
 */
#include "platform/toolkit/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/SceneObject.h"
#include "platform/render/Fonts.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/RectTransform.h"

namespace platform {

void Text::draw(RenderContext& context, const Canvas& canvas, float alpha) {
    const Color c = drawColor(alpha);
    const auto* rt = object().getComponent<RectTransform>();
    if (c.a <= 0.0f || rt == nullptr || text_.empty()) {
        return;
    }
    // Rasterise at the size it shows on screen so that it stays sharp under the scaler.
    const float scale = std::max(canvas.scaleFactor(), 0.01f);
    // Font size 20 at scale 1.5 asks for 30 pixels, and a texture 90 pixels wide then covers 60
    // units.
    const int pixels =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * scale)));
    const auto texture = Fonts::of(engine()).text(text_, pixels);
    if (!texture) {
        return;
    }
    const float w = static_cast<float>(texture->width()) / scale;
    const float h = static_cast<float>(texture->height()) / scale;
    const RectTransform::Rect r = rt->rect();
    // Start is the lower coordinate, so the left edge horizontally and the bottom edge vertically.
    // Text larger than its span is not shrunk; when centred it sticks out equally on both sides.
    auto place = [](Align a, float start, float span, float size) {
        return a == Align::Start ? start
               : a == Align::End ? start + span - size
                                 : start + (span - size) * 0.5f;
    };
    const float x = place(horizontal_, r.x, r.width, w);
    const float y = place(vertical_, r.y, r.height, h);
    drawLocal(context, canvas, texture,
              {{{x, y}, {0, 1}, c},
               {{x + w, y}, {1, 1}, c},
               {{x + w, y + h}, {1, 0}, c},
               {{x, y + h}, {0, 0}, c}});
}

}  // namespace platform
