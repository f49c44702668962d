#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/EngineModule.h"
#include "platform/render/SpriteAtlas.h"

namespace platform {

class Engine;

// Sprite atlases by name from the engine's asset root, loaded once; atlases that share a texture
// page share one texture.
class Atlases : public EngineModule {
public:
    explicit Atlases(Engine& engine) : engine_(&engine) {}
    static Atlases& of(Engine& engine);

    // Null (with one warning) when there is no such atlas.
    std::shared_ptr<const SpriteAtlas> find(std::string_view name);
    // Whether `find` has loaded (or tried to load) the atlas already.
    bool isLoaded(std::string_view name) const { return atlases_.find(name) != atlases_.end(); }
    // "<atlas>_<n>" style lookup through the atlas named before the last underscore.
    std::shared_ptr<const Sprite> sprite(std::string_view atlas, std::string_view spriteName);

private:
    Engine* engine_;
    std::map<std::string, std::shared_ptr<const SpriteAtlas>, std::less<>> atlases_;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> pages_;
};

}  // namespace platform
