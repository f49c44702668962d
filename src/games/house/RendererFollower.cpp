/*
 * Copies the parent renderer's enabled state to this object's own renderer on each late tick,
 * writing only on a difference and doing nothing if either is missing.
 */
#include "games/house/RendererFollower.h"

#include "platform/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

namespace house {

void RendererFollower::onLateTick() {
    platform::SceneObject* parent = object().parent();
    auto* own = object().getComponent<platform::SpriteRenderer>();
    auto* leader = parent != nullptr ? parent->getComponent<platform::SpriteRenderer>() : nullptr;
    if (own != nullptr && leader != nullptr && own->enabled() != leader->enabled()) {
        own->setEnabled(leader->enabled());
    }
}

}  // namespace house
