#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

namespace services {

// A named list of sprite frames played at a fixed rate, once or in a loop.
class SpriteAnimation {
public:
    using SpritePtr = std::shared_ptr<const platform::Sprite>;

    static constexpr float kDefaultFps = 25.0f;

    std::string Name;
    float FPS = kDefaultFps;
    bool Loop = false;
    std::vector<SpritePtr> Sprites;

    SpriteAnimation() = default;
    // An empty list logs an error and still gives the (empty) animation.
    SpriteAnimation(std::vector<SpritePtr> sprites, bool loop, float fps = kDefaultFps);

    int FrameCount() const { return static_cast<int>(Sprites.size()); }
    float FrameTime() const { return 1.0f / FPS; }
    float Duration() const { return static_cast<float>(FrameCount()) / FPS; }
    // The frame at this 0-based index, or null outside the animation.
    SpritePtr GetSprite(int frame) const;

    // This animation's frames followed by those of `animation`, with this one's loop and rate.
    SpriteAnimation AddSpritesFromAnimation(const SpriteAnimation& animation) const;
    SpriteAnimation ReversedAnimation() const;
    // Orders the frames by the number after the first "_" of their names (equal numbers keep
    // their order; a name without a number counts as 0).
    void SortSpritesByName();
};

}  // namespace services
