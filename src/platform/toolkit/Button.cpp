#include "platform/toolkit/Button.h"

#include "platform/SceneObject.h"
#include "platform/toolkit/CanvasGroup.h"
#include "platform/toolkit/Graphic.h"

namespace platform {
namespace {

constexpr float kPressedShade = 0.78f;

}  // namespace

bool Button::isInteractable() const {
    if (!interactable_) {
        return false;
    }
    for (const SceneObject* o = &object(); o != nullptr; o = o->parent()) {
        const auto* group = o->getComponent<CanvasGroup>();
        if (group != nullptr && group->enabled() && !group->interactable) {
            return false;
        }
    }
    return true;
}

void Button::setPressedLook(bool pressed) {
    if (pressed == pressedLook_ || !target_) {
        return;
    }
    pressedLook_ = pressed;
    const Color c = target_->color();
    const float f = pressed ? kPressedShade : 1.0f / kPressedShade;
    target_->setColor({c.r * f, c.g * f, c.b * f, c.a});
}

void Button::onPointerDown(PointerData& /*data*/) {
    if (isInteractable()) {
        setPressedLook(true);
    }
}

void Button::onPointerUp(PointerData& /*data*/) {
    setPressedLook(false);
}

void Button::onPointerClick(PointerData& /*data*/) {
    if (isInteractable()) {
        onClick_.invoke();
    }
}

}  // namespace platform
