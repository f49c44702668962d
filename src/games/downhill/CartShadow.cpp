/*
 * After the cart has moved, casts a ray down to the ground, sets the shadow at the hit and derives
 * its size and opacity from the cart's height.
 */
#include "games/downhill/CartShadow.h"

#include <algorithm>

#include "games/downhill/DownhillCart.h"
#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteRenderer.h"

namespace downhill {

void CartShadow::onCreate() {
    renderer_ = object().getComponent<platform::SpriteRenderer>();
}

void CartShadow::onLateTick() {
    const DownhillCart* rider = cart.get();
    platform::SpriteRenderer* renderer = renderer_.get();
    if (rider == nullptr || renderer == nullptr) {
        return;
    }
    const platform::Vec3 at = rider->transform().position();
    const float scale = rider->transform().lossyScale().y;
    // Starts slightly above the cart's origin, so ground level with that origin is still below the
    // start of the ray.
    const auto hit = platform::PhysicsWorld::of(engine()).raycast({at.x, at.y + 0.3f}, {0, -1},
                                                                  100.0f, groundMask);
    if (!hit) {
        renderer->setColor({1, 1, 1, 0});
        return;
    }
    const float lift =
        rider->JumpHeight() * (rider->isDoubleJumping ? doubleHopLift : hopLift) * scale;
    const float height = std::max(0.0f, at.y - hit->point.y) + lift;
    // At height 2 the size is 0.74 and the alpha 1; at 5 they are 0.35 and 0.7. From 12 up the
    // shadow is invisible.
    const float size = std::clamp(1.0f - 0.13f * height, 0.35f, 1.0f);
    transform().setPosition({at.x, hit->point.y + 0.02f, at.z});
    transform().setEulerAngles({0, 0, 0});
    transform().setLocalScale({size, size, 1});
    renderer->setColor({1, 1, 1, std::clamp(1.2f - 0.1f * height, 0.0f, 1.0f)});
}

}  // namespace downhill
