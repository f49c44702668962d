#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "services/SpriteAnimation.h"

namespace platform {
class Engine;
}

namespace services {

// Ready-made animations handed to animators. The operations below prepare the set; play only
// reads `spriteAnimations`.
class SpriteAnimationCollection {
public:
    std::vector<SpriteAnimation> spriteAnimations;

    // The data asset data/<name>.json:
    //   {"spriteAnimations": [{"Name": "run", "FPS": 25, "Loop": true,
    //                          "Sprites": ["run_1", "run_2"]}]}
    // Sprites are found by name in the atlas named before their first "_". Null, with an error
    // logged, when the file is missing or malformed; a sprite that is not there throws
    // std::runtime_error, like any broken frame.
    static std::shared_ptr<const SpriteAnimationCollection> Load(platform::Engine& engine,
                                                                 std::string_view name);

    // The first animation with this name, or null.
    const SpriteAnimation* GetAnimation(std::string_view name) const;
    void AddAnimation(SpriteAnimation animation);
    // Removes every animation of this name and gives back the first of them.
    std::optional<SpriteAnimation> RemoveAnimation(std::string_view name);
    // Names nameless animations after their first frame's atlas, gives a rate of 0 the default
    // rate, and orders each animation's frames by number.
    void SortSpritesByName();
};

}  // namespace services
