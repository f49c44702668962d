#pragma once

#include <string_view>
#include <vector>

#include "games/chase/GroundObjectType.h"
#include "platform/ObjectTemplate.h"

namespace chase {

// The toys the controller scatters on the ground, one template each, and the grab highlight.
// A toy's root carries its body, colliders, drag, `GroundObject` and its animator (with the
// "collect" clip); its first child, "Sprite", shows it. The picture sits `kPictureDrop` units
// below the root, where the tutorial hand's gesture points.
class ChaseToyTemplates {
public:
    static constexpr float kPictureDrop = 1.0f;  // units

    struct Toy {
        std::string_view name;
        GroundObjectType type;
        std::string_view atlas;  // its pictures; frame 1 at rest, the rest its reaction
        bool loopReaction;
        bool destroyOnCollision;
    };
    static const std::vector<Toy>& toys();

    // Toys that come alone, and those that come in stacks.
    static std::vector<const platform::ObjectTemplate*> single();
    static std::vector<const platform::ObjectTemplate*> stacked();
    static const platform::ObjectTemplate& toy(std::string_view name);
    // The glow round a held toy: a silhouette of its picture just behind it.
    static const platform::ObjectTemplate& grabHighlight();

    // The atlases the toys draw from.
    static std::vector<std::string_view> atlases();
};

}  // namespace chase
