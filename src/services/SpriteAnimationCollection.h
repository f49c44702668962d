#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "services/SpriteAnimation.h"

namespace services {

// Ready-made animations handed to animators. The operations below prepare the set; play only
// reads `spriteAnimations`.
class SpriteAnimationCollection {
public:
    std::vector<SpriteAnimation> spriteAnimations;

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
