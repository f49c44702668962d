#pragma once

#include <functional>
#include <map>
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

private:
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace platform
