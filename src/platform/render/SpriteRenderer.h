#pragma once

#include <memory>

#include "platform/Color.h"
#include "platform/CopyableComponent.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderable.h"
#include "platform/render/Sprite.h"

namespace platform {

// Draws a sprite at its object's transform (any 3D rotation; both faces show).
class SpriteRenderer : public CopyableComponent<SpriteRenderer, Renderable> {
public:
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    // Null draws nothing.
    void setSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool flip) { flipY_ = flip; }
    MaskInteraction maskInteraction() const { return mask_; }
    void setMaskInteraction(MaskInteraction mask) { mask_ = mask; }
    // Drawn as a flat silhouette of the picture's shape in its colour (a glow behind a thing).
    bool silhouette() const { return silhouette_; }
    void setSilhouette(bool silhouette) { silhouette_ = silhouette; }

    void draw(RenderContext& context) override;

    // The sprite's corners in world space (bottom left, bottom right, top right, top left).
    static void worldCorners(const Sprite& sprite, const Transform& transform, bool flipX,
                             bool flipY, Vec3 out[4]);

private:
    std::shared_ptr<const Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    MaskInteraction mask_ = MaskInteraction::None;
    bool silhouette_ = false;
};

}  // namespace platform
