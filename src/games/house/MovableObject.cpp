/*
 * Turns a drag into a slide along a sloped line: a press notes the pointer and the current offset,
 * each tick while held adds the sideways travel, and a release or disable ends it.
 */
#include "games/house/MovableObject.h"

#include <algorithm>

#include "games/house/TutorialHouse.h"
#include "platform/Engine.h"

namespace house {

void MovableObject::onCreate() {
    const platform::Vec3 local = transform().localPosition();
    startPosition = {local.x, local.y};
}

void MovableObject::onPointerPress(platform::Vec2 screenPixels) {
    if (isGrabbing) {
        return;
    }
    isGrabbing = true;
    previousMousePos = screenPixels;
    const platform::Vec3 local = transform().localPosition();
    // Read back from the position, so a new drag goes on from where the last one stopped.
    offsetX = local.x - startPosition.x;
    offsetY = local.y - startPosition.y;
}

void MovableObject::onTick() {
    if (!isGrabbing) {
        return;
    }
    mousePos = engine().input().pointerPosition();
    deltaX = (mousePos.x - previousMousePos.x) * 0.01f;
    // Both limits are distances from the start, so the left one is negated: with 1.0 each, 150
    // pixels to the right add 1.5 and are held at 1.0.
    offsetX = std::clamp(offsetX + deltaX, -LeftMaxMovement, RightMaxMovement);
    offsetY = offsetX * static_cast<float>(Incline) * 0.007f;
    if (house::TutorialHouse* tutorial = TutorialHouse.get();
        tutorial != nullptr && mousePos != previousMousePos) {
        tutorial->OnObjectMoved();
    }
    transform().setLocalPosition({startPosition.x + offsetX, startPosition.y + offsetY, 0.0f});
    previousMousePos = mousePos;
}

void MovableObject::onPointerRelease(platform::Vec2 /*screenPixels*/) {
    isGrabbing = false;
}

void MovableObject::onDisable() {
    isGrabbing = false;  // a hidden room hears no release
}

}  // namespace house
