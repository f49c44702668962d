/*
 * Casts a ray from the object on each late tick and sets its height a fixed distance above the
 * point struck.
 */
#include "games/downhill/FloatingAboveItem.h"

#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace downhill {

void FloatingAboveItem::onLateTick() {
    const platform::Vec3 at = transform().position();
    const platform::Vec2 from = platform::Vec2{at.x, at.y} + RaycastStartOffsetFromCenter;
    const auto hit = platform::PhysicsWorld::of(engine()).raycast(from, RaycastDirection,
                                                                  kRayLength, RayCastLayer);
    if (hit) {
        // Without a hit the object keeps its last height.
        transform().setPosition({at.x, hit->point.y + DistanceFromRaycastHit, at.z});
    }
}

}  // namespace downhill
