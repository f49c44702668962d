/*
 * Draws a string as one textured quad, sized from the font texture's pixels and carried through
 * the object's transform to the screen.
 */
#include "platform/render/TextRenderer.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/render/Fonts.h"
#include "platform/render/RenderContext.h"

namespace platform {

void TextRenderer::draw(RenderContext& context) {
    const float alpha = std::clamp(color_.a, 0.0f, 1.0f);
    // Also keeps the divisions below away from zero.
    if (alpha <= 0.0f || pixelsPerUnit_ <= 0.0f) {
        return;
    }
    const auto texture = Fonts::of(engine()).text(text_, fontSize_);
    if (!texture) {
        return;
    }
    // Half extents centre the quad on the object: 200 pixels at 100 per unit run from -1 to 1.
    const float halfW = static_cast<float>(texture->width()) / pixelsPerUnit_ * 0.5f;
    const float halfH = static_cast<float>(texture->height()) / pixelsPerUnit_ * 0.5f;
    const Color c = color_.withAlpha(alpha);
    const Transform& t = transform();
    // Texture rows run top down, so the bottom corners take v = 1.
    Clipper::Polygon quad{{toScreen(context, t.transformPoint({-halfW, -halfH, 0})), {0, 1}, c},
                          {toScreen(context, t.transformPoint({halfW, -halfH, 0})), {1, 1}, c},
                          {toScreen(context, t.transformPoint({halfW, halfH, 0})), {1, 0}, c},
                          {toScreen(context, t.transformPoint({-halfW, halfH, 0})), {0, 0}, c}};
    context.drawPolygon(object().name(), texture, drawOrder(), sortDepth(), std::move(quad));
}

}  // namespace platform
