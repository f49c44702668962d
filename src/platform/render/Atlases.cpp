#include "platform/render/Atlases.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {

Atlases& Atlases::of(Engine& engine) {
    if (auto* existing = engine.module<Atlases>()) {
        return *existing;
    }
    return engine.addModule<Atlases>(engine);
}

std::shared_ptr<const SpriteAtlas> Atlases::find(std::string_view name) {
    if (auto it = atlases_.find(name); it != atlases_.end()) {
        return it->second;
    }
    std::shared_ptr<const SpriteAtlas> atlas;
    if (const auto path = engine_->assets().find(AssetKind::Atlas, name)) {
        std::string error;
        atlas = SpriteAtlas::load(*path, error,
                                  [this](const std::filesystem::path& page,
                                         std::string& pageError) -> std::shared_ptr<const Texture> {
                                      const std::string key = page.lexically_normal().string();
                                      if (auto it = pages_.find(key); it != pages_.end()) {
                                          return it->second;
                                      }
                                      auto texture = Texture::load(page, pageError);
                                      if (texture) {
                                          pages_.emplace(key, texture);
                                      }
                                      return texture;
                                  });
        if (!atlas) {
            Log::warning(error);
        }
    } else {
        Log::warning("No sprite atlas named \"" + std::string(name) + "\"");
    }
    // A missing atlas is remembered too, so it warns once.
    atlases_.emplace(std::string(name), atlas);
    return atlas;
}

std::shared_ptr<const Sprite> Atlases::sprite(std::string_view atlas, std::string_view spriteName) {
    const auto found = find(atlas);
    return found ? found->sprite(spriteName) : nullptr;
}

}  // namespace platform
