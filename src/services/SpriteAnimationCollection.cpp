#include "services/SpriteAnimationCollection.h"

#include <algorithm>

namespace services {

const SpriteAnimation* SpriteAnimationCollection::GetAnimation(std::string_view name) const {
    for (const SpriteAnimation& animation : spriteAnimations) {
        if (animation.Name == name) {
            return &animation;
        }
    }
    return nullptr;
}

void SpriteAnimationCollection::AddAnimation(SpriteAnimation animation) {
    spriteAnimations.push_back(std::move(animation));
}

std::optional<SpriteAnimation> SpriteAnimationCollection::RemoveAnimation(std::string_view name) {
    std::optional<SpriteAnimation> first;
    if (const SpriteAnimation* found = GetAnimation(name)) {
        first = *found;
    }
    std::erase_if(spriteAnimations,
                  [name](const SpriteAnimation& animation) { return animation.Name == name; });
    return first;
}

void SpriteAnimationCollection::SortSpritesByName() {
    for (SpriteAnimation& animation : spriteAnimations) {
        if (animation.Name.empty() && !animation.Sprites.empty() && animation.Sprites.front()) {
            const std::string& first = animation.Sprites.front()->name;
            animation.Name = first.substr(0, first.find('_'));
        }
        if (animation.FPS == 0.0f) {
            animation.FPS = SpriteAnimation::kDefaultFps;
        }
        animation.SortSpritesByName();
    }
}

}  // namespace services
