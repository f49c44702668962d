/*
 * Looks up scene builders, per-scene atlas lists and shared atlases by name in ordered containers;
 * adding a builder or a scene's list again replaces the earlier one, while shared atlases
 * accumulate.
 */
#include "platform/SceneRegistry.h"

namespace platform {

void SceneRegistry::add(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneRegistry::contains(std::string_view name) const {
    return find(name) != nullptr;
}

const SceneRegistry::Builder* SceneRegistry::find(std::string_view name) const {
    const auto it = builders_.find(name);
    // The pointer stays valid as other scenes are added, since map nodes do not move.
    return it != builders_.end() ? &it->second : nullptr;
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> all;
    all.reserve(builders_.size());
    for (const auto& [name, builder] : builders_) {
        all.push_back(name);
    }
    return all;
}

void SceneRegistry::declareAtlases(std::string_view scene, std::vector<std::string> atlases) {
    atlases_[std::string(scene)] = std::move(atlases);
}

const std::vector<std::string>& SceneRegistry::declaredAtlases(std::string_view scene) const {
    // Returned by reference, so the empty list must outlive the call.
    static const std::vector<std::string> none;
    const auto it = atlases_.find(scene);
    return it != atlases_.end() ? it->second : none;
}

void SceneRegistry::declareSharedAtlases(const std::vector<std::string>& atlases) {
    sharedAtlases_.insert(atlases.begin(), atlases.end());
}

bool SceneRegistry::isSharedAtlas(std::string_view atlas) const {
    return sharedAtlases_.find(atlas) != sharedAtlases_.end();
}

}  // namespace platform
