#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace platform {

// Sprites cut from one texture page, read from an atlas manifest (docs/ARCHITECTURE.md,
// "Assets"). Frames are the sprites named "<atlas>_<n>", n from 1. Every sprite handed out
// keeps the whole atlas (and so its page) alive.
class SpriteAtlas : public std::enable_shared_from_this<SpriteAtlas> {
public:
    using TextureLoader =
        std::function<std::shared_ptr<const Texture>(const std::filesystem::path&, std::string&)>;

    // Null with `error` set when the manifest or its texture cannot be read.
    static std::shared_ptr<SpriteAtlas> load(const std::filesystem::path& manifest,
                                             std::string& error,
                                             const TextureLoader& loadTexture = {});

    const std::string& name() const { return name_; }
    // The numbered frames "<atlas>_1" .. "<atlas>_<count>" (stops at the first gap).
    int spriteCount() const { return frameCount_; }
    std::shared_ptr<const Sprite> sprite(std::string_view name) const;
    // Frame n counted from 1; null when out of range.
    std::shared_ptr<const Sprite> frame(int n) const;
    // Every sprite, in manifest order.
    std::vector<std::shared_ptr<const Sprite>> sprites() const;
    const std::shared_ptr<const Texture>& texture() const { return texture_; }

private:
    std::shared_ptr<const Sprite> share(const Sprite& sprite) const;

    std::string name_;
    std::shared_ptr<const Texture> texture_;
    std::vector<Sprite> sprites_;
    std::map<std::string, std::size_t, std::less<>> byName_;
    int frameCount_ = 0;
};

}  // namespace platform
