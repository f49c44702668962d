#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;

// Scenes by name. A scene is a builder function that creates the scene's objects, adds their
// components and sets their configured fields and event bindings.
class SceneRegistry {
public:
    using Builder = std::function<void(Engine& engine)>;

    void add(std::string name, Builder builder);
    bool contains(std::string_view name) const;
    const Builder* find(std::string_view name) const;
    std::vector<std::string> names() const;

    // The sprite atlases a scene uses: loaded before it opens where something prepares it (a
    // video before a game), held while it is on, and given back once the next scene is built.
    void declareAtlases(std::string_view scene, std::vector<std::string> atlases);
    const std::vector<std::string>& declaredAtlases(std::string_view scene) const;
    // Atlases the shell uses in every scene (menus, popups, the shared game interface): kept for
    // the run once loaded.
    void declareSharedAtlases(const std::vector<std::string>& atlases);
    bool isSharedAtlas(std::string_view atlas) const;

private:
    std::map<std::string, Builder, std::less<>> builders_;
    std::map<std::string, std::vector<std::string>, std::less<>> atlases_;
    std::set<std::string, std::less<>> sharedAtlases_;
};

}  // namespace platform
