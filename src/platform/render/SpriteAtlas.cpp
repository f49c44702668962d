#include "platform/render/SpriteAtlas.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace platform {

std::shared_ptr<SpriteAtlas> SpriteAtlas::load(const std::filesystem::path& manifest,
                                               std::string& error,
                                               const TextureLoader& loadTexture) {
    std::ifstream in(manifest);
    if (!in) {
        error = "cannot open the atlas \"" + manifest.string() + "\"";
        return nullptr;
    }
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
    std::shared_ptr<const Texture> texture =
        loadTexture ? loadTexture(texturePath, error) : Texture::load(texturePath, error);
    if (!texture) {
        return nullptr;
    }
    const float ppu = doc.value("pixelsPerUnit", 100.0f);
    try {
        for (const auto& entry : doc["sprites"]) {
            auto sprite = std::make_shared<Sprite>();
            sprite->name = entry.at("name").get<std::string>();
            sprite->texture = texture;
            sprite->x = entry.at("x").get<int>();
            sprite->y = entry.at("y").get<int>();
            sprite->width = entry.at("w").get<int>();
            sprite->height = entry.at("h").get<int>();
            sprite->pivot = {entry.value("pivotX", 0.5f), entry.value("pivotY", 0.5f)};
            sprite->pixelsPerUnit = ppu > 0.0f ? ppu : 100.0f;
            atlas->sprites_.push_back(std::move(sprite));
        }
    } catch (const nlohmann::json::exception& e) {
        error = "the atlas \"" + manifest.string() + "\" has a bad sprite: " + e.what();
        return nullptr;
    }
    while (atlas->sprite(atlas->name_ + "_" + std::to_string(atlas->frameCount_ + 1))) {
        ++atlas->frameCount_;
    }
    return atlas;
}

std::shared_ptr<const Sprite> SpriteAtlas::sprite(std::string_view name) const {
    for (const auto& s : sprites_) {
        if (s->name == name) {
            return s;
        }
    }
    return nullptr;
}

std::shared_ptr<const Sprite> SpriteAtlas::frame(int n) const {
    if (n < 1 || n > frameCount_) {
        return nullptr;
    }
    return sprite(name_ + "_" + std::to_string(n));
}

}  // namespace platform
