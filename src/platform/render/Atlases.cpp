#include "platform/render/Atlases.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {

int Atlases::densityFor(int screenWidth, int screenHeight) {
    // How many times bigger than at 1280 × 800 the screen shows the layout, at the most.
    const float scale = std::max(static_cast<float>(screenWidth) / 1280.0f,
                                 static_cast<float>(screenHeight) / 800.0f);
    return scale > 1.25f ? 2 : 1;
}

Atlases::Atlases(Engine& engine)
    : engine_(&engine), density_(densityFor(engine.screenWidth(), engine.screenHeight())) {
    buildingListener_ = engine.onSceneBuilding().addPersistentListener(
        [this](const std::string& scene) { sceneBuilding(scene); });
    sceneListener_ = engine.onSceneLoaded().addPersistentListener(
        [this](const std::string& scene) { sceneLoaded(scene); });
}

Atlases::~Atlases() {
    engine_->onSceneBuilding().removeListener(buildingListener_);
    engine_->onSceneLoaded().removeListener(sceneListener_);
}

Atlases& Atlases::of(Engine& engine) {
    if (auto* existing = engine.module<Atlases>()) {
        return *existing;
    }
    return engine.addModule<Atlases>(engine);
}

std::shared_ptr<const SpriteAtlas> Atlases::find(std::string_view name) {
    if (auto it = atlases_.find(name); it != atlases_.end()) {
        if (auto alive = it->second.lock()) {
            return alive;
        }
    }
    if (missing_.count(name) != 0) {
        return nullptr;
    }
    std::shared_ptr<const SpriteAtlas> atlas;
    std::optional<std::filesystem::path> path;
    if (density_ > 1) {
        path = engine_->assets().find(AssetKind::Atlas, std::string(name) + "@2x");
    }
    if (!path) {
        path = engine_->assets().find(AssetKind::Atlas, name);
    }
    if (path) {
        std::string error;
        atlas = SpriteAtlas::load(*path, error,
                                  [this](const std::filesystem::path& page,
                                         std::string& pageError) -> std::shared_ptr<const Texture> {
                                      const std::string key = page.lexically_normal().string();
                                      if (auto it = pages_.find(key); it != pages_.end()) {
                                          if (auto alive = it->second.lock()) {
                                              return alive;
                                          }
                                      }
                                      std::shared_ptr<const Texture> texture =
                                          Texture::load(page, pageError);
                                      if (texture) {
                                          pages_[key] = texture;
                                      }
                                      return texture;
                                  });
        if (!atlas) {
            Log::warning(error);
        }
    } else {
        Log::warning("No sprite atlas named \"" + std::string(name) + "\"");
    }
    if (!atlas) {
        // A missing atlas is remembered, so it warns once.
        missing_.emplace(name);
        return nullptr;
    }
    atlases_[std::string(name)] = atlas;
    if (engine_->scenes().isSharedAtlas(name)) {
        shared_.push_back(atlas);
    }
    // Forget the names of atlases given back, so the tables stay as small as what is alive.
    std::erase_if(atlases_, [](const auto& entry) { return entry.second.expired(); });
    std::erase_if(pages_, [](const auto& entry) { return entry.second.expired(); });
    return atlas;
}

bool Atlases::isLoaded(std::string_view name) const {
    const auto it = atlases_.find(name);
    return it != atlases_.end() && !it->second.expired();
}

std::shared_ptr<const Sprite> Atlases::sprite(std::string_view atlas, std::string_view spriteName) {
    const auto found = find(atlas);
    return found ? found->sprite(spriteName) : nullptr;
}

void Atlases::holdForNextScene(std::shared_ptr<const SpriteAtlas> atlas) {
    if (atlas) {
        nextScene_.push_back(std::move(atlas));
    }
}

std::vector<std::string> Atlases::loadedNames() const {
    std::vector<std::string> names;
    for (const auto& [name, atlas] : atlases_) {
        if (!atlas.expired()) {
            names.push_back(name);
        }
    }
    return names;
}

void Atlases::sceneBuilding(const std::string& scene) {
    // The old scene's objects are gone: let go of its declared atlases before the new scene
    // decodes its own, so two scenes' art is never alive together, but keep the ones the new
    // scene declares too. Compared by what each name found, since a name may load a finer bake.
    std::vector<const SpriteAtlas*> next;
    for (const std::string& name : engine_->scenes().declaredAtlases(scene)) {
        if (const auto it = atlases_.find(name); it != atlases_.end()) {
            if (const auto alive = it->second.lock()) {
                next.push_back(alive.get());
            }
        }
    }
    std::erase_if(scene_, [&next](const std::shared_ptr<const SpriteAtlas>& atlas) {
        return std::find(next.begin(), next.end(), atlas.get()) == next.end();
    });
}

void Atlases::sceneLoaded(const std::string& scene) {
    // The new scene is built: what it declares is held while it is on, and what was held for
    // the one before (or for its arrival) goes unless the new scene's objects took it up.
    std::vector<std::shared_ptr<const SpriteAtlas>> declared;
    for (const std::string& name : engine_->scenes().declaredAtlases(scene)) {
        if (auto atlas = find(name)) {
            declared.push_back(std::move(atlas));
        }
    }
    scene_ = std::move(declared);
    nextScene_.clear();
}

}  // namespace platform
