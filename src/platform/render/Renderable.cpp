/*
 * Decides where a renderable sorts and lands on screen, taking the answers from an enclosing
 * screen space if there is one and from its own transform and the context otherwise.
 * findScreenSpace() must run first, since the other methods read the pointer it caches.
 */
#include "platform/render/Renderable.h"

#include "platform/SceneObject.h"
#include "platform/render/RenderContext.h"
#include "platform/render/ScreenSpace.h"

namespace platform {

// The search starts at the parent, so a space on this same object is not used; the nearest
// ancestor wins.
void Renderable::findScreenSpace() {
    space_ = nullptr;
    for (const SceneObject* o = object().parent(); o != nullptr; o = o->parent()) {
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            if (const auto* space = dynamic_cast<const ScreenSpace*>(&o->component(i))) {
                space_ = space;
                return;
            }
        }
    }
}

Renderable::Pass Renderable::pass() const {
    const ScreenSpace* space = screenSpace();
    return space != nullptr ? space->spacePass() : Pass::World;
}

int Renderable::drawOrder() const {
    const ScreenSpace* space = screenSpace();
    // The object's own order is an offset within its space: 3 inside a space of order 100 sorts at
    // 103.
    return space != nullptr ? space->spaceOrder() + sortingOrder_ : sortingOrder_;
}

float Renderable::sortDepth() const {
    const ScreenSpace* space = screenSpace();
    return space != nullptr ? space->spaceDepth() : transform().position().z;
}

Vec2 Renderable::toScreen(const RenderContext& context, Vec3 world) const {
    const ScreenSpace* space = screenSpace();
    return space != nullptr ? space->spaceToScreen(world) : context.toScreen(world);
}

}  // namespace platform
