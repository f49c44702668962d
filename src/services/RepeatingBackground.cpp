/*
 * Moves each piece every tick and puts it ahead again once it has left the view on the left. The
 * move applies even without a camera, but the jump needs one. `onCreate` records the starting
 * positions that `Reset` restores.
 */
#include "services/RepeatingBackground.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "services/SpriteBounds.h"

namespace services {

void RepeatingBackground::onCreate() {
    initialRepeatedObjectsPositions.clear();
    for (const auto& piece : repeatableObjects) {
        // An empty slot gets a zero position, so both lists keep the same indices for `Reset`.
        initialRepeatedObjectsPositions.push_back(piece ? piece->transform().localPosition()
                                                        : platform::Vec3{});
    }
}

float RepeatingBackground::widthOf(const platform::SceneObject& piece) {
    if (const auto* collider = piece.getComponent<platform::Collider2D>()) {
        return collider->bounds().size().x;
    }
    // Measured on the visible pixels, as a box collider fitted to the sprite would be.
    const auto rect = SpriteBounds::worldVisibleRect(piece);
    return rect ? rect->size().x : 0.0f;
}

void RepeatingBackground::onTick() {
    platform::Camera* camera = cameraComponent.get();
    const float dt = engine().time().deltaTime();
    for (const auto& ref : repeatableObjects) {
        platform::SceneObject* piece = ref.get();
        if (piece == nullptr) {
            continue;
        }
        piece->transform().translate(additionalMovementSpeed * dt);
        if (camera == nullptr) {
            continue;
        }
        const platform::Vec3 at = piece->transform().position();
        // The point tested lies three quarters of a width to the right of the piece's position.
        // For a width of 20 and a left edge at -10, a piece at -26 gives -11 and jumps, while one
        // at -24 gives -9 and stays.
        const platform::Vec3 trailing{at.x + 0.75f * widthOf(*piece), at.y, at.z};
        if (camera->worldToViewportPoint(trailing).x >= 0.0f) {
            continue;
        }
        platform::Vec3 local = piece->transform().localPosition();
        if (roundToIntegers) {
            // Snaps to the nearest multiple of `roundingDivider`, which must not be 0. From -700
            // with a distance of 1600 and a divider of 512, 900 / 512 is about 1.76, rounds to 2
            // and gives 1024.
            local.x = std::round((local.x + repeatDistance) / roundingDivider) * roundingDivider;
            local.y = std::round(local.y);
        } else {
            local.x += repeatDistance;
        }
        piece->transform().setLocalPosition(local);
    }
}

void RepeatingBackground::Reset() {
    for (std::size_t i = 0; i < repeatableObjects.size(); ++i) {
        platform::SceneObject* piece = repeatableObjects[i].get();
        if (piece != nullptr && i < initialRepeatedObjectsPositions.size()) {
            piece->transform().setLocalPosition(initialRepeatedObjectsPositions[i]);
        }
    }
}

}  // namespace services
