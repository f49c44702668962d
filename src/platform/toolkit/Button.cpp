/*
 * Turns pointer events into a click event and a darker look for the target graphic. Press and
 * click each check the button's flag and the canvas groups at the time they arrive, so a button
 * disabled between the two does not fire.
 */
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
    // A repeated press must stop here, or the darkened colour would be stored as the one to
    // restore.
    if (pressed == pressedLook_ || !target_) {
        return;
    }
    pressedLook_ = pressed;
    if (pressed) {
        restColor_ = target_->color();
        target_->setColor({restColor_.r * kPressedShade, restColor_.g * kPressedShade,
                           restColor_.b * kPressedShade, restColor_.a});
    } else {
        // Back to the colour it had, keeping any fade made while held.
        target_->setColor(restColor_.withAlpha(target_->color().a));
    }
}

void Button::onPointerDown(PointerData& /*data*/) {
    if (isInteractable()) {
        setPressedLook(true);
    }
}

void Button::onPointerUp(PointerData& /*data*/) {
    // Not tied to being interactable: a button disabled while held still gets its colour back.
    setPressedLook(false);
}

void Button::onPointerClick(PointerData& /*data*/) {
    if (isInteractable()) {
        onClick_.invoke();
    }
}

}  // namespace platform
