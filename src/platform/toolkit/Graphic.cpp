/*
 * Works out an element's final colour and submits its polygons to the render context. Local
 * vertices go through the object's transform and then the canvas to screen pixels, and the canvas
 * supplies order and depth.
 */
#include "platform/toolkit/Graphic.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/render/RenderContext.h"
#include "platform/toolkit/Canvas.h"

namespace platform {

Color Graphic::drawColor(float alpha) const {
    Color c = color_;
    if (material_) {
        c = {c.r * material_->color.r, c.g * material_->color.g, c.b * material_->color.b,
             c.a * material_->color.a};
    }
    // Clamping comes last, so a tint above 1 can brighten a dark colour: 0.4 times 2 draws as 0.8.
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a * alpha, 0.0f, 1.0f)};
}

void Graphic::drawLocal(RenderContext& context, const Canvas& canvas,
                        const std::shared_ptr<const Texture>& texture,
                        Clipper::Polygon polygon) const {
    const Transform& t = transform();
    for (Vertex& v : polygon) {
        v.position = canvas.toScreen(t.transformPoint({v.position.x, v.position.y, 0.0f}));
    }
    const float flash =
        material_ ? std::clamp(material_->getFloat(Material::kFlashAmount), 0.0f, 1.0f) : 0.0f;
    const int order = canvas.drawOrder();
    const float depth = canvas.sortDepth();
    if (flash > 0.0f && texture) {
        // Copied before `polygon` is moved away below; the copy shares its screen positions and
        // fades with the element's own alpha.
        Clipper::Polygon white = polygon;
        for (Vertex& v : white) {
            v.color = Color::white().withAlpha(v.color.a * flash);
        }
        context.drawPolygon(object().name(), texture, order, depth, std::move(polygon));
        context.drawPolygon(object().name(), texture, order, depth, std::move(white),
                            MaskInteraction::None, true);
        return;
    }
    if (flash > 0.0f) {
        for (Vertex& v : polygon) {
            // Without a texture the vertex colour is the whole picture, so it is blended to white
            // directly: 0.2 at flash 0.5 becomes 0.6.
            const float keep = 1.0f - flash;
            v.color = {v.color.r * keep + flash, v.color.g * keep + flash, v.color.b * keep + flash,
                       v.color.a};
        }
    }
    context.drawPolygon(object().name(), texture, order, depth, std::move(polygon));
}

}  // namespace platform
