#include "platform/toolkit/LayoutGroup.h"

#include "platform/SceneObject.h"
#include "platform/toolkit/RectTransform.h"

namespace platform {

std::vector<RectTransform*> LayoutGroup::children() const {
    std::vector<RectTransform*> out;
    const SceneObject& self = object();
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        SceneObject& child = self.child(i);
        if (child.activeSelf()) {
            if (auto* rect = child.getComponent<RectTransform>()) {
                out.push_back(rect);
            }
        }
    }
    return out;
}

void LayoutGroup::placeTopLeft(RectTransform& child, float x, float y) const {
    const Vec2 size = child.rect().size();
    const Vec2 pivot = child.pivot();
    // Anchored at the parent's top-left corner, so the pivot's offset is the position.
    child.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.setAnchoredPosition({x + pivot.x * size.x, -y - (1.0f - pivot.y) * size.y});
}

void LayoutGroup::fitTo(float contentWidth) const {
    auto* self = object().getComponent<RectTransform>();
    if (!fitWidth || self == nullptr) {
        return;
    }
    const float current = self->rect().width;
    if (current != contentWidth) {
        const Vec2 delta = self->sizeDelta();
        // Only the size delta changes; settling the children follows from the caller.
        self->setSizeDelta({delta.x + contentWidth - current, delta.y});
    }
}

}  // namespace platform
