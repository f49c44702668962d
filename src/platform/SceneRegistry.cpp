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

}  // namespace platform
