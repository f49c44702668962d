/*
 * Shrinks an object through its local scale, taking the tighter of the two axes so its shape is
 * kept.
 */
#include "platform/toolkit/FitInParent.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/toolkit/RectTransform.h"

namespace platform {

void FitInParent::fit() {
    const auto* rect = object().getComponent<RectTransform>();
    const RectTransform* parent = rect != nullptr ? rect->parentRect() : nullptr;
    if (parent == nullptr) {
        return;
    }
    const Vec2 own = rect->rect().size();
    const Vec2 room = parent->rect().size() - margin * 2.0f;
    if (own.x <= 0.0f || own.y <= 0.0f) {
        return;
    }
    // Own 200 x 100 in room 100 x 100 gives min(0.5, 1) = 0.5. The lower bound keeps the scale
    // positive when the margin exceeds the parent.
    const float scale = std::clamp(std::min(room.x / own.x, room.y / own.y), 0.01f, 1.0f);
    if (transform().localScale() != Vec3{scale, scale, 1.0f}) {
        transform().setLocalScale({scale, scale, 1.0f});
    }
}

}  // namespace platform
