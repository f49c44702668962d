/*
 * Turns pointer down and up into the animator's "onPressed" flag, true on press and false on
 * release. With no animator configured or found on the object, presses change nothing.
 */
#include "ui/GameSelectionPlayButton.h"

#include "platform/SceneObject.h"
#include "platform/animation/AnimationController.h"

namespace ui {

void GameSelectionPlayButton::onCreate() {
    if (!animator) {
        animator = object().getComponent<platform::AnimationController>();
    }
}

void GameSelectionPlayButton::onPointerDown(platform::PointerData& /*data*/) {
    setPressed(true);
}

void GameSelectionPlayButton::onPointerUp(platform::PointerData& /*data*/) {
    setPressed(false);
}

void GameSelectionPlayButton::setPressed(bool pressed) {
    if (animator) {
        animator->setBool("onPressed", pressed);
    }
}

}  // namespace ui
