/*
 * Holds an animation's frames as shared sprite pointers: joining and reversing build new
 * animations over the same sprites, while sorting reorders the list in place. The new animations
 * take over the loop setting and rate but not Name, which stays empty.
 */
#include "services/SpriteAnimation.h"

#include <algorithm>
#include <charconv>

#include "platform/Log.h"

namespace services {

namespace {

int frameNumberOf(const SpriteAnimation::SpritePtr& sprite) {
    if (!sprite) {
        return 0;
    }
    const std::string& name = sprite->name;
    const auto underscore = name.find('_');
    if (underscore == std::string::npos) {
        return 0;
    }
    int number = 0;
    const char* first = name.data() + underscore + 1;
    // Reading stops at the first non-digit, so "run_12_b" gives 12. Without digits after the
    // underscore, or with a value too large for int, from_chars leaves number at 0.
    std::from_chars(first, name.data() + name.size(), number);
    return number;
}

}  // namespace

SpriteAnimation::SpriteAnimation(std::vector<SpritePtr> sprites, bool loop, float fps)
    : FPS(fps), Loop(loop), Sprites(std::move(sprites)) {
    if (Sprites.empty()) {
        platform::Log::error("Error no frames were added to SpriteFrameAnimation:");
    }
}

SpriteAnimation::SpritePtr SpriteAnimation::GetSprite(int frame) const {
    if (frame < 0 || frame >= FrameCount()) {
        return nullptr;
    }
    return Sprites[static_cast<std::size_t>(frame)];
}

SpriteAnimation SpriteAnimation::AddSpritesFromAnimation(const SpriteAnimation& animation) const {
    std::vector<SpritePtr> sprites = Sprites;
    sprites.insert(sprites.end(), animation.Sprites.begin(), animation.Sprites.end());
    return SpriteAnimation(std::move(sprites), Loop, FPS);
}

SpriteAnimation SpriteAnimation::ReversedAnimation() const {
    return SpriteAnimation(std::vector<SpritePtr>(Sprites.rbegin(), Sprites.rend()), Loop, FPS);
}

void SpriteAnimation::SortSpritesByName() {
    // Comparing numbers rather than text puts "run_2" ahead of "run_10".
    std::stable_sort(Sprites.begin(), Sprites.end(), [](const SpritePtr& a, const SpritePtr& b) {
        return frameNumberOf(a) < frameNumberOf(b);
    });
}

}  // namespace services
