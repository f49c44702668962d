#pragma once

#include <optional>

#include "platform/physics/Bounds2D.h"

namespace platform {
class BoxCollider2D;
class SceneObject;
struct Sprite;
}  // namespace platform

namespace services {

// Where a sprite's visible pixels are, for colliders and measurements that must match what the
// child sees rather than the sprite's whole (mostly transparent) frame.
class SpriteBounds {
public:
    // The rectangle around the visible pixels about the pivot, in the object's local units; the
    // whole sprite when none is visible.
    static platform::Bounds2D localVisibleRect(const platform::Sprite& sprite);
    // Sizes and places a box collider on the visible pixels of the sprite.
    static void fitBox(platform::BoxCollider2D& box, const platform::Sprite& sprite);
    // The visible pixels of the object's sprite renderer in world units (its scale applied,
    // rotation ignored), or nothing when it shows no sprite.
    static std::optional<platform::Bounds2D> worldVisibleRect(const platform::SceneObject& object);
};

}  // namespace services
