#pragma once

#include <memory>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/render/Clipper.h"
#include "platform/render/Material.h"

namespace platform {

class Canvas;
class RenderContext;
class RectTransform;

// Something an interface canvas draws in its object's rectangle. With `raycastTarget` off the
// element lets touches through to whatever is below it.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool catches) { raycastTarget_ = catches; }
    // Null: drawn plainly. A material's colour tints and its "_FlashAmount" whitens.
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    // Draws into the canvas's list; `alpha` is the canvas groups' product.
    virtual void draw(RenderContext& context, const Canvas& canvas, float alpha) = 0;

protected:
    // The colour to draw with: own colour, material tint, group alpha.
    Color drawColor(float alpha) const;
    // Draws a polygon given in this element's local space (vertex positions in local units).
    void drawLocal(RenderContext& context, const Canvas& canvas,
                   const std::shared_ptr<const Texture>& texture, Clipper::Polygon polygon) const;

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    std::shared_ptr<Material> material_;
};

}  // namespace platform
