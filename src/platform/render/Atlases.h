#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EngineModule.h"
#include "platform/Event.h"
#include "platform/render/SpriteAtlas.h"

namespace platform {

class Engine;

// Sprite atlases by name from the engine's asset root; atlases that share a texture page share
// one texture. An atlas lives as long as something holds it or one of its sprites: the scene's
// objects, the active scene's declared list (`SceneRegistry::declareAtlases`, held until the
// next scene starts building, and kept on when the next scene declares it too), a hold for the next
// scene (`holdForNextScene`), or the shell's shared list (`declareSharedAtlases`, kept for the
// run). Otherwise it is given back, and `find` decodes it again when asked.
class Atlases : public EngineModule {
public:
    explicit Atlases(Engine& engine);
    ~Atlases() override;
    Atlases(const Atlases&) = delete;
    Atlases& operator=(const Atlases&) = delete;
    static Atlases& of(Engine& engine);

    // Null (with one warning) when there is no such atlas.
    std::shared_ptr<const SpriteAtlas> find(std::string_view name);
    // Whether the atlas is loaded and alive.
    bool isLoaded(std::string_view name) const;
    // "<atlas>_<n>" style lookup through the atlas named before the last underscore.
    std::shared_ptr<const Sprite> sprite(std::string_view atlas, std::string_view spriteName);
    // Keeps the atlas until the next scene entered after this call has been built.
    void holdForNextScene(std::shared_ptr<const SpriteAtlas> atlas);
    // Atlases alive now, by name.
    std::vector<std::string> loadedNames() const;

private:
    void sceneBuilding(const std::string& scene);
    void sceneLoaded(const std::string& scene);

    Engine* engine_;
    ListenerId buildingListener_{};
    ListenerId sceneListener_{};
    std::map<std::string, std::weak_ptr<const SpriteAtlas>, std::less<>> atlases_;
    std::set<std::string, std::less<>> missing_;  // warned once
    std::map<std::string, std::weak_ptr<const Texture>, std::less<>> pages_;
    std::vector<std::shared_ptr<const SpriteAtlas>> shared_;
    std::vector<std::shared_ptr<const SpriteAtlas>> scene_;
    std::vector<std::shared_ptr<const SpriteAtlas>> nextScene_;
};

}  // namespace platform
