/*
 * Copies one sprite's frame out of its atlas page into a texture of its own, at the sprite's full
 * size. Finished textures are remembered through weak pointers: callers asking for the same frame
 * share one copy while somebody holds it, and it is built again once the last holder has let go.
 */
#include "games/car/FrameTexture.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace car {

std::shared_ptr<const platform::Texture> FrameTexture::of(const platform::Sprite& sprite) {
    static std::map<std::pair<std::uint64_t, std::string>, std::weak_ptr<const platform::Texture>>
        made;
    const std::shared_ptr<const platform::Texture>& page = sprite.texture;
    if (!page || sprite.width <= 0 || sprite.height <= 0) {
        return nullptr;
    }
    // Sprites on one page must differ in name, or the second would be given the first one's copy.
    const auto key = std::make_pair(page->id(), sprite.name);
    if (auto kept = made[key].lock()) {
        return kept;
    }
    const std::vector<std::uint8_t>& from = page->pixels();
    if (from.empty()) {
        platform::Log::warning("No pixels left to copy the frame \"" + sprite.name + "\" from");
        return nullptr;
    }
    auto texture = std::make_shared<platform::Texture>(sprite.width, sprite.height);
    // Margins outside the stored part are not written below, so they have to start transparent.
    texture->clear({0, 0, 0, 0});
    std::vector<std::uint8_t>& to = texture->editPixels();
    const int w = sprite.storedWidth();
    const int h = sprite.storedHeight();
    for (int y = 0; y < h; ++y) {
        const int sy = sprite.y + y;
        const int ty = sprite.trimY + y;
        if (sy < 0 || sy >= page->height() || ty < 0 || ty >= sprite.height) {
            continue;
        }
        for (int x = 0; x < w; ++x) {
            // A mirrored frame is read from right to left: with sprite.x 10 and w 4, x 0 reads
            // column 13 and x 3 reads column 10.
            const int sx = sprite.mirrored ? sprite.x + w - 1 - x : sprite.x + x;
            const int tx = sprite.trimX + x;
            if (sx < 0 || sx >= page->width() || tx < 0 || tx >= sprite.width) {
                continue;
            }
            const std::size_t s = (static_cast<std::size_t>(sy) * page->width() + sx) * 4;
            const std::size_t t = (static_cast<std::size_t>(ty) * sprite.width + tx) * 4;
            for (int c = 0; c < 4; ++c) {
                to[t + c] = from[s + c];
            }
        }
    }
    made[key] = texture;
    return texture;
}

}  // namespace car
