/*
 * Turns the visible pixel rectangle of a sprite into bounds about its pivot. The collider fitting
 * uses those bounds as they are, while the world measurement scales and moves them by the object's
 * transform. Nothing is cached, so a changed sprite needs a new call.
 */
#include "services/SpriteBounds.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteOutline.h"
#include "platform/render/SpriteRenderer.h"

namespace services {

// Rows are flipped because the outline counts y from the top. With height 64, y 10 and visible
// height 20, bottom is 34 and top 54; a centred pivot and 100 pixels per unit give 0.02 to 0.22.
platform::Bounds2D SpriteBounds::localVisibleRect(const platform::Sprite& sprite) {
    int left = 0;
    int right = sprite.width;  // columns [left, right), rows counted from the bottom
    int bottom = 0;
    int top = sprite.height;
    if (const auto visible = platform::SpriteOutline::visibleRect(sprite);
        visible && visible->width > 0 && visible->height > 0) {
        left = visible->x;
        right = visible->x + visible->width;
        bottom = sprite.height - (visible->y + visible->height);
        top = sprite.height - visible->y;
    }
    const float ppu = sprite.pixelsPerUnit;
    const float originX = sprite.pivot.x * static_cast<float>(sprite.width);
    const float originY = sprite.pivot.y * static_cast<float>(sprite.height);
    return {
        {(static_cast<float>(left) - originX) / ppu, (static_cast<float>(bottom) - originY) / ppu},
        {(static_cast<float>(right) - originX) / ppu, (static_cast<float>(top) - originY) / ppu}};
}

void SpriteBounds::fitBox(platform::BoxCollider2D& box, const platform::Sprite& sprite) {
    const platform::Bounds2D rect = localVisibleRect(sprite);
    box.setSize(rect.size());
    box.setOffset(rect.center());
}

std::optional<platform::Bounds2D> SpriteBounds::worldVisibleRect(
    const platform::SceneObject& object) {
    const auto* renderer = object.getComponent<platform::SpriteRenderer>();
    if (renderer == nullptr || !renderer->sprite()) {
        return std::nullopt;
    }
    const platform::Bounds2D local = localVisibleRect(*renderer->sprite());
    const platform::Vec3 scale = object.transform().lossyScale();
    const platform::Vec3 at = object.transform().position();
    // A negative scale mirrors the corners, so min and max are sorted again: local x -1 to 3 at
    // scale -2 gives 2 and -6, returned as -6 to 2.
    const platform::Vec2 a{at.x + local.min.x * scale.x, at.y + local.min.y * scale.y};
    const platform::Vec2 b{at.x + local.max.x * scale.x, at.y + local.max.y * scale.y};
    return platform::Bounds2D{{std::min(a.x, b.x), std::min(a.y, b.y)},
                              {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

}  // namespace services
