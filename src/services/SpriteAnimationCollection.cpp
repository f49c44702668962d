/*
 * Turns a JSON data asset into a set of animations and offers lookup, removal and clean-up over
 * that set. Load resolves each sprite name through the engine's atlases and hands the set out as
 * const, so the editing methods are for collections built or copied by the caller. Names need not
 * be unique: lookup takes the first match, removal takes them all.
 */
#include "services/SpriteAnimationCollection.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/Atlases.h"

namespace services {

std::shared_ptr<const SpriteAnimationCollection> SpriteAnimationCollection::Load(
    platform::Engine& engine, std::string_view name) {
    const std::string label(name);
    const auto path = engine.assets().find(platform::AssetKind::Data, name);
    if (!path) {
        platform::Log::error("No sprite animation collection named \"" + label + "\"");
        return nullptr;
    }
    std::ifstream in(*path);
    // With exceptions turned off, bad JSON gives a discarded value. at() then throws a json
    // exception on it, so a syntax error ends in the same catch as a missing key.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    auto collection = std::make_shared<SpriteAnimationCollection>();
    try {
        for (const auto& entry : doc.at("spriteAnimations")) {
            std::vector<SpriteAnimation::SpritePtr> sprites;
            for (const auto& spriteName : entry.value("Sprites", nlohmann::json::array())) {
                const std::string full = spriteName.get<std::string>();
                // "run_1" is looked up in atlas "run"; a name without an underscore serves whole
                // as the atlas name.
                const std::string atlas = full.substr(0, full.find('_'));
                auto sprite = platform::Atlases::of(engine).sprite(atlas, full);
                if (!sprite) {
                    // Not a json exception, so it passes the catch below and reaches the caller.
                    throw std::runtime_error("Cannot find sprite" + full +
                                             " In sprite sheet: " + atlas);
                }
                sprites.push_back(std::move(sprite));
            }
            SpriteAnimation animation(std::move(sprites), entry.value("Loop", false),
                                      entry.value("FPS", SpriteAnimation::kDefaultFps));
            animation.Name = entry.value("Name", std::string());
            collection->spriteAnimations.push_back(std::move(animation));
        }
    } catch (const nlohmann::json::exception& e) {
        platform::Log::error("The sprite animation collection \"" + label +
                             "\" is malformed: " + e.what());
        return nullptr;
    }
    return collection;
}

// The pointer leads into the vector, so adding or removing animations can leave it dangling.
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
        // Copied before the erase, which destroys or overwrites the element that found points to.
        first = *found;
    }
    std::erase_if(spriteAnimations,
                  [name](const SpriteAnimation& animation) { return animation.Name == name; });
    return first;
}

void SpriteAnimationCollection::SortSpritesByName() {
    for (SpriteAnimation& animation : spriteAnimations) {
        // Named before the sort, so the frame listed first decides: "walk_2", "run_1" gives
        // "walk".
        if (animation.Name.empty() && !animation.Sprites.empty() && animation.Sprites.front()) {
            const std::string& first = animation.Sprites.front()->name;
            animation.Name = first.substr(0, first.find('_'));
        }
        // FrameTime and Duration divide by the rate.
        if (animation.FPS == 0.0f) {
            animation.FPS = SpriteAnimation::kDefaultFps;
        }
        animation.SortSpritesByName();
    }
}

}  // namespace services
