/*
 * Reads an atlas manifest and its texture page into a fixed list of sprites, then hands out shared
 * pointers into that list. Loading takes two passes: the first fills stored sprites and leaves
 * bare entries for mirrored ones, the second builds each mirrored entry from its twin. A name
 * index then serves lookups by name and the count of numbered frames. Failures while entries are
 * read or mirrored discard the whole atlas and report through the error string, so no half-filled
 * atlas is returned.
 */
#include "platform/render/SpriteAtlas.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

namespace platform {
namespace {

// The hull is baked as corner points in frame pixels (y down); sprites keep fractions, y up.
std::vector<Vec2> hullFractions(const nlohmann::json& points, int width, int height) {
    // An odd count would leave an x without its y; the throw is turned into an error message by
    // the catch in `load`.
    if (!points.is_array() || points.size() % 2 != 0) {
        throw std::invalid_argument("a hull is a flat list of x, y pairs");
    }
    // At least 1, so a zero-sized frame cannot divide by zero. In a 50 by 40 frame the corner (10,
    // 10) becomes (0.2, 0.75).
    const auto w = static_cast<float>(std::max(width, 1));
    const auto h = static_cast<float>(std::max(height, 1));
    std::vector<Vec2> hull;
    for (std::size_t i = 0; i < points.size(); i += 2) {
        hull.push_back({points[i].get<float>() / w, 1.0f - points[i + 1].get<float>() / h});
    }
    return hull;
}

// The twin's picture seen in a mirror: everything about the frame flips left to right.
Sprite mirrorOf(const Sprite& twin, std::string name) {
    // Texture position, sizes, trimY and scale stay the twin's; only what depends on left and
    // right changes below.
    Sprite s = twin;
    s.name = std::move(name);
    s.mirrored = !twin.mirrored;
    // The gap right of the stored pixels becomes the gap on the left: frame 100, trimX 10, stored
    // 60 gives 30.
    s.trimX = twin.width - twin.trimX - twin.storedWidth();
    s.pivot.x = 1.0f - twin.pivot.x;
    std::swap(s.border.left, s.border.right);
    if (twin.visibleRect) {
        s.visibleRect->x = twin.width - twin.visibleRect->x - twin.visibleRect->width;
    }
    if (twin.hull) {
        // Flipping x turns the winding round; reversing keeps it counter-clockwise.
        s.hull->clear();
        for (auto it = twin.hull->rbegin(); it != twin.hull->rend(); ++it) {
            s.hull->push_back({1.0f - it->x, it->y});
        }
    }
    return s;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::load(const std::filesystem::path& manifest,
                                               std::string& error,
                                               const TextureLoader& loadTexture) {
    std::ifstream in(manifest);
    if (!in) {
        error = "cannot open the atlas \"" + manifest.string() + "\"";
        return nullptr;
    }
    // With exceptions off, malformed JSON comes back as a discarded value, tested next.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") ||
        !doc["sprites"].is_array()) {
        error = "the atlas \"" + manifest.string() + "\" is not a valid manifest";
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name_ = doc.value("name", manifest.stem().string());
    const auto texturePath =
        manifest.parent_path() / doc.value("texture", manifest.stem().string() + ".png");
    atlas->texture_ =
        loadTexture ? loadTexture(texturePath, error) : Texture::load(texturePath, error);
    if (!atlas->texture_) {
        return nullptr;
    }
    const float ppu = doc.value("pixelsPerUnit", 100.0f);
    try {
        // Held back until all entries are read, so a mirror may be listed before its twin. Indices
        // stay right while the vector grows; pointers into it would not.
        std::vector<std::pair<std::size_t, std::string>> mirrors;  // sprite index, twin's name
        for (const auto& entry : doc["sprites"]) {
            Sprite sprite;
            sprite.name = entry.at("name").get<std::string>();
            sprite.texture = atlas->texture_;
            // `Sprite::size` divides by this, so zero or a negative scale falls back to 100.
            sprite.pixelsPerUnit = ppu > 0.0f ? ppu : 100.0f;
            if (entry.contains("mirrorOf")) {
                mirrors.emplace_back(atlas->sprites_.size(), entry["mirrorOf"].get<std::string>());
            } else {
                sprite.x = entry.at("x").get<int>();
                sprite.y = entry.at("y").get<int>();
                const int stored[2] = {entry.at("w").get<int>(), entry.at("h").get<int>()};
                // Without a frame size the stored size is the whole frame, so an untrimmed entry
                // needs only x, y, w and h.
                sprite.width = entry.value("frameW", stored[0]);
                sprite.height = entry.value("frameH", stored[1]);
                sprite.trimX = entry.value("trimX", 0);
                sprite.trimY = entry.value("trimY", 0);
                sprite.trimWidth = stored[0];
                sprite.trimHeight = stored[1];
                sprite.pivot = {entry.value("pivotX", 0.5f), entry.value("pivotY", 0.5f)};
                if (entry.contains("visible")) {
                    const auto& v = entry["visible"];
                    sprite.visibleRect = PixelRect{v.at(0).get<int>(), v.at(1).get<int>(),
                                                   v.at(2).get<int>(), v.at(3).get<int>()};
                }
                if (entry.contains("hull")) {
                    // Needs the frame size set above, not the stored size.
                    sprite.hull = hullFractions(entry["hull"], sprite.width, sprite.height);
                }
                if (entry.contains("border")) {
                    const auto& b = entry["border"];
                    sprite.border = {b.at(0).get<int>(), b.at(1).get<int>(), b.at(2).get<int>(),
                                     b.at(3).get<int>()};
                }
            }
            // Taken before the push, so the size is this sprite's index. For a repeated name the
            // first entry keeps the lookup; later ones appear only in `sprites()`.
            atlas->byName_.emplace(sprite.name, atlas->sprites_.size());
            atlas->sprites_.push_back(std::move(sprite));
        }
        for (const auto& [index, twinName] : mirrors) {
            const auto twin = atlas->byName_.find(twinName);
            // Width 0 marks a mirror not yet built. A mirror of a mirror therefore works only when
            // its twin is listed earlier, and a sprite mirroring itself fails.
            if (twin == atlas->byName_.end() || atlas->sprites_[twin->second].width == 0) {
                error = "the atlas \"" + manifest.string() + "\" mirrors a missing sprite \"" +
                        twinName + "\"";
                return nullptr;
            }
            atlas->sprites_[index] =
                mirrorOf(atlas->sprites_[twin->second], atlas->sprites_[index].name);
        }
    } catch (const std::exception& e) {
        error = "the atlas \"" + manifest.string() + "\" has a bad sprite: " + e.what();
        return nullptr;
    }
    // With frames _1, _2 and _4 the count is 2; _4 can still be found by name.
    while (atlas->byName_.count(atlas->name_ + "_" + std::to_string(atlas->frameCount_ + 1))) {
        ++atlas->frameCount_;
    }
    return atlas;
}

// The pointer aims into `sprites_`, so that vector must not change once sprites are handed out.
std::shared_ptr<const Sprite> SpriteAtlas::share(const Sprite& sprite) const {
    // Shares the atlas's ownership, so whoever holds a sprite holds the atlas and its page.
    return {shared_from_this(), &sprite};
}

std::shared_ptr<const Sprite> SpriteAtlas::sprite(std::string_view name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : share(sprites_[found->second]);
}

std::shared_ptr<const Sprite> SpriteAtlas::frame(int n) const {
    if (n < 1 || n > frameCount_) {
        return nullptr;
    }
    return sprite(name_ + "_" + std::to_string(n));
}

std::vector<std::shared_ptr<const Sprite>> SpriteAtlas::sprites() const {
    std::vector<std::shared_ptr<const Sprite>> all;
    all.reserve(sprites_.size());
    for (const Sprite& s : sprites_) {
        all.push_back(share(s));
    }
    return all;
}

}  // namespace platform
