#include "services/SpriteBounds.h"

#include <algorithm>
#include <cmath>

#include "platform/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace services {

platform::Bounds2D SpriteBounds::localVisibleRect(const platform::Sprite& sprite) {
    int left = 0;
    int right = sprite.width;  // columns [left, right), rows counted from the bottom
    int bottom = 0;
    int top = sprite.height;
    const platform::Texture* page = sprite.texture.get();
    const bool inside =
        page != nullptr && sprite.x >= 0 && sprite.y >= 0 &&
        sprite.x + sprite.width <= page->width() && sprite.y + sprite.height <= page->height() &&
        page->pixels().size() == static_cast<std::size_t>(page->width()) * page->height() * 4;
    if (inside) {
        int minColumn = sprite.width;
        int maxColumn = -1;
        int minRow = sprite.height;  // rows of the page, top down
        int maxRow = -1;
        const auto& pixels = page->pixels();
        for (int row = 0; row < sprite.height; ++row) {
            const std::size_t rowStart =
                (static_cast<std::size_t>(sprite.y + row) * page->width() + sprite.x) * 4;
            for (int column = 0; column < sprite.width; ++column) {
                if (pixels[rowStart + static_cast<std::size_t>(column) * 4 + 3] != 0) {
                    minColumn = std::min(minColumn, column);
                    maxColumn = std::max(maxColumn, column);
                    minRow = std::min(minRow, row);
                    maxRow = std::max(maxRow, row);
                }
            }
        }
        if (maxColumn >= 0) {
            left = minColumn;
            right = maxColumn + 1;
            bottom = sprite.height - 1 - maxRow;
            top = sprite.height - minRow;
        }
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
    const platform::Vec2 a{at.x + local.min.x * scale.x, at.y + local.min.y * scale.y};
    const platform::Vec2 b{at.x + local.max.x * scale.x, at.y + local.max.y * scale.y};
    return platform::Bounds2D{{std::min(a.x, b.x), std::min(a.y, b.y)},
                              {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

}  // namespace services
